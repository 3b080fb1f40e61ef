#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "kit/character/AnimatorParameterType.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"

namespace engine {
class Animator;
}

namespace kit {

class Character;
class CharacterController;

// One thing a character can do. The character runs its steps every frame
// while both are enabled; an ability that wants the game events registers
// for them in OnEnabled and leaves in OnDisabled.
class Ability : public engine::Behaviour, public EventListener<GameEvent> {
public:
    bool abilityPermitted = true;

    Character* GetCharacter() const;
    CharacterController* Controller() const;
    engine::Animator* GetAnimator() const;

    void PermitAbility(bool permitted) { abilityPermitted = permitted; }
    // Permitted and the character's condition is normal.
    virtual bool AbilityAuthorized() const;

    void OnStart() override { Initialization(); }
    void OnEnabled() override {}
    void OnDisabled() override {}
    void OnEvent(const GameEvent&) override {}

    // Before the first frame: finds the character, then registers parameters.
    virtual void Initialization();
    virtual void InitializeAnimatorParameters() {}
    // The character's frame, in order: early, process, late, then animators.
    virtual void EarlyProcessAbility() {}
    virtual void ProcessAbility() {}
    virtual void LateProcessAbility() {}
    virtual void UpdateAnimator() {}
    // The character died, came back, or was reset.
    virtual void OnDeath() {}
    virtual void OnRespawn() { ResetAbility(); }
    virtual void ResetAbility() {}

protected:
    void RegisterAnimatorParameter(const std::string& name, AnimatorParameterType type);
    void SetAnimatorBool(const std::string& name, bool value);
    void SetAnimatorFloat(const std::string& name, float value);
    void SetAnimatorTrigger(const std::string& name);

private:
    mutable engine::Ref<Character> character_;
};

}  // namespace kit
