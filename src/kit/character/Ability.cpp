/*
 * Base for the abilities of a Character: finds the owner, tells whether the ability may act, and
 * passes animator calls on to it. Without an owner the animator calls do nothing.
 */
#include "kit/character/Ability.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/Character.h"
#include "kit/character/CharacterController.h"

namespace kit {

Character* Ability::GetCharacter() const {
    if (Character* c = character_.Get()) return c;
    // Looks on the object and its parents, and looks again while nothing is cached or the cached
    // one has gone.
    character_ = Object()->GetInParent<Character>();
    return character_.Get();
}

CharacterController* Ability::Controller() const {
    Character* c = GetCharacter();
    // With no character, a controller on the ability's own object is used.
    return c ? c->Controller() : Object()->Get<CharacterController>();
}

engine::Animator* Ability::GetAnimator() const {
    Character* c = GetCharacter();
    return c ? c->GetAnimator() : Object()->Get<engine::Animator>();
}

// Needs the permission, an owner and the Normal condition together; frozen, paused or dead all
// refuse.
bool Ability::AbilityAuthorized() const {
    Character* c = GetCharacter();
    return abilityPermitted && c && c->conditionState.CurrentState() == CharacterConditions::Normal;
}

void Ability::Initialization() {
    // Has the owner rebuild its list first, so an ability added after the owner's start can be
    // picked up.
    if (Character* c = GetCharacter()) c->CacheAbilities();
    InitializeAnimatorParameters();
}

void Ability::RegisterAnimatorParameter(const std::string& name, AnimatorParameterType type) {
    if (Character* c = GetCharacter()) c->RegisterAnimatorParameter(name, type);
}

void Ability::SetAnimatorBool(const std::string& name, bool value) {
    if (Character* c = GetCharacter()) c->SetAnimatorBool(name, value);
}

void Ability::SetAnimatorFloat(const std::string& name, float value) {
    if (Character* c = GetCharacter()) c->SetAnimatorFloat(name, value);
}

void Ability::SetAnimatorTrigger(const std::string& name) {
    if (Character* c = GetCharacter()) c->SetAnimatorTrigger(name);
}

HILT_REGISTER(Ability, engine::Behaviour) {
    t.HILT_FIELD(abilityPermitted);
}

}  // namespace kit
