/*
 * Lets a character set off the ActionZone it stands in. EnterZone and LeaveZone keep track of one
 * zone at a time, and PressAction triggers it.
 */
#include "kit/character/ActionAbility.h"

#include "engine/data/Reflect.h"
#include "kit/character/Character.h"
#include "kit/zones/ActionZone.h"

namespace kit {

// Looser than the base check: a frozen character may still act, a dead or paused one may not.
bool ActionAbility::AbilityAuthorized() const {
    const Character* c = GetCharacter();
    if (!abilityPermitted || !c) return false;
    CharacterConditions s = c->conditionState.CurrentState();
    return s != CharacterConditions::Dead && s != CharacterConditions::Paused;
}

void ActionAbility::PressAction() {
    if (!AbilityAuthorized() || !inButtonActivatedZone) return;
    if (ActionZone* zone = buttonActivatedZone.Get()) zone->TriggerButtonAction();
}

void ActionAbility::EnterZone(ActionZone* zone) {
    inButtonActivatedZone = zone != nullptr;
    buttonActivatedZone = zone;
}

void ActionAbility::LeaveZone(ActionZone* zone) {
    // With overlapping zones, a late leave from the old one must not clear the new one. A null
    // zone clears whichever is held.
    if (zone && buttonActivatedZone.Get() != zone) return;
    inButtonActivatedZone = false;
    buttonActivatedZone.Reset();
}

HILT_REGISTER(ActionAbility, Ability) {
    t.HILT_OP(PressAction);
}

}  // namespace kit
