#pragma once
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace kit {

class Character;

// A pickable item. When a collider whose own object carries a player-type
// character enters the trigger: the pick sound (if set) at the item, a copy
// of the pick effect (if set) at the item's position and rotation, the
// picked-item event, Pick, then the item's object is deactivated.
class Pickup : public engine::Behaviour {
public:
    engine::SoundName pickSound;
    engine::TemplateRef pickEffect;

    void OnTriggerEntered(engine::Collider& other) override;

    // The item's own effect on the game.
    virtual void Pick() {}
    // Whether this character may pick the item (player characters only).
    virtual bool CheckIfPickable(const Character& picker) const;
    // The whole pick, in the order above.
    virtual void PickItem(Character& picker);
};

}  // namespace kit
