#pragma once
#include "engine/core/Handle.h"
#include "kit/character/Ability.h"

namespace kit {

class ActionZone;

// Pressing the action button inside a button-activated zone. The zone tells
// the ability when the character enters and leaves it.
class ActionAbility : public Ability {
public:
    bool inButtonActivatedZone = false;
    engine::Ref<ActionZone> buttonActivatedZone;

    // Scene op for the action button: presses the current zone's button.
    void PressAction();
    void EnterZone(ActionZone* zone);
    // Leaves the zone (only the current one, unless zone is null).
    void LeaveZone(ActionZone* zone = nullptr);

    // Frozen characters may still press (a conversation can freeze them).
    bool AbilityAuthorized() const override;
    void OnDeath() override { LeaveZone(); }
};

}  // namespace kit
