#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/AnimatorParameterType.h"
#include "kit/character/CharacterStates.h"
#include "kit/character/StateMachine.h"

namespace engine {
class Animator;
}

namespace kit {

class Ability;
class CharacterController;
class Health;

// A kit character: its type and player id, its condition and movement state
// machines, its abilities (run by it every frame, in component order) and the
// animator parameters that they registered.
class Character : public engine::Behaviour {
public:
    // How far below the level's bounds a character is given up for lost.
    static constexpr float kFallOutMargin = 20;
    CharacterTypes characterType = CharacterTypes::AI;
    std::string playerID = "Player1";
    // True when the art looks left at a positive horizontal scale (enemies).
    bool artFacesLeft = false;
    engine::Ref<engine::Animator> characterAnimator;  // the object's own when not set

    StateMachine<CharacterConditions> conditionState{CharacterConditions::Normal};
    StateMachine<MovementStates> movementState{MovementStates::Idle};

    bool IsPlayer() const { return characterType == CharacterTypes::Player; }
    CharacterController* Controller() const;
    Health* GetHealth() const;
    engine::Animator* GetAnimator() const;
    const std::vector<engine::Ref<Ability>>& Abilities() const { return abilities_; }
    template <class A>
    A* FindAbility() const {
        return Object()->Get<A>();
    }

    // Facing, from the sign of the horizontal scale.
    bool IsFacingRight() const;
    void Face(bool right);
    void Flip();

    // Parameters are kept only when the animator has one of that name and kind;
    // writes go only to kept ones.
    void RegisterAnimatorParameter(const std::string& name, AnimatorParameterType type);
    bool IsAnimatorParameterRegistered(const std::string& name) const;
    const std::vector<std::string>& AnimatorParameters() const { return animatorParameters_; }
    void SetAnimatorBool(const std::string& name, bool value);
    void SetAnimatorFloat(const std::string& name, float value);
    void SetAnimatorTrigger(const std::string& name);

    void Freeze();
    void UnFreeze();
    void TogglePause();

    // Called by Health when the character dies: condition dead, motion stops.
    virtual void OnDeath();
    // Back to life at a point, facing the given way (checkpoints call it).
    virtual void RespawnAt(engine::Vec3 position, bool facingRight);
    // Condition normal, movement idle, every ability reset.
    virtual void Reset();

    // Finds the abilities on the object again (abilities added later call it).
    void CacheAbilities();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

protected:
    // Registers the character's own parameters ("Grounded", "Alive", "xSpeed", "ySpeed").
    virtual void InitializeAnimatorParameters();
    // Falling when airborne and going down, idle on landing; the dead stop on the ground.
    virtual void UpdateMovementStateFromController();
    virtual void UpdateAnimators();

private:
    // Looked up on first use and again only once the one found is gone.
    mutable engine::Ref<CharacterController> controller_;
    mutable engine::Ref<Health> health_;
    // Below this a character has left the level for good (set from the level's
    // bounds at start; none without them).
    float killBelow_ = -std::numeric_limits<float>::infinity();
    std::vector<engine::Ref<Ability>> abilities_;
    std::vector<std::string> animatorParameters_;
    std::vector<AnimatorParameterType> animatorParameterTypes_;
    // The four written every frame, found by name once per animator, controller
    // and set of registered names.
    struct FrameParameters {
        const engine::Animator* animator = nullptr;
        const void* controller = nullptr;
        size_t registered = 0;
        int grounded = -1, alive = -1, xSpeed = -1, ySpeed = -1;
    };
    FrameParameters frameParameters_;
    const FrameParameters& ResolveFrameParameters(engine::Animator& a);
};

}  // namespace kit
