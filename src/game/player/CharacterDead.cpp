/*
 * Drives the death animation flag of a character from PlayerDeath events, which it hears while
 * enabled. The flag stays set until StopAnimation clears it, as GameManagerCustom::RevivePlayer
 * does on a revive.
 */
#include "game/player/CharacterDead.h"

#include "engine/data/Reflect.h"
#include "kit/character/Character.h"

namespace game {

HILT_REGISTER(CharacterDead, kit::Ability) {
    t.HILT_OP(StopAnimation);
}

void CharacterDead::InitializeAnimatorParameters() {
    RegisterAnimatorParameter(kDeadingParameter, kit::AnimatorParameterType::Bool);
}

void CharacterDead::OnEnabled() {
    kit::ListenTo<kit::GameEvent>(GetWorld(), this);
}
void CharacterDead::OnDisabled() {
    kit::StopListeningTo<kit::GameEvent>(GetWorld(), this);
}

void CharacterDead::OnEvent(const kit::GameEvent& event) {
    if (event.eventType != kit::GameEventType::PlayerDeath) return;
    kit::Character* character = GetCharacter();
    if (!character) return;
    // The character's own condition decides: a PlayerDeath that comes while this character is not
    // Dead writes false and leaves its movement state alone.
    bool dead = character->conditionState.CurrentState() == kit::CharacterConditions::Dead;
    if (dead) character->movementState.ChangeState(kit::MovementStates::Null);
    SetAnimatorBool(kDeadingParameter, dead);
}

void CharacterDead::StopAnimation() {
    SetAnimatorBool(kDeadingParameter, false);
}

}  // namespace game
