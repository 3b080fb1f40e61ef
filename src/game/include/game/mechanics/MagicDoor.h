#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

// Teleport doors in two pairs, "Door1"/"Door2" and "Door3"/"Door4": the hero
// entering one lands beside its partner, 2 units right of it going forward
// (Door1, Door3) or 1 unit left of it going back (Door2, Door4).
class MagicDoor : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> player;
    engine::SoundName teleportSound;

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
