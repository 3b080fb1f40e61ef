#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

// A solid door that opens when the hero walks into it once the level's doors
// are unlocked (a DoorKey unlocks them); half a second later it stops
// blocking, for good.
class Door : public engine::Behaviour {
public:
    // Shared by every door; each door clears it before its first frame.
    static bool isOpened;

    engine::Ref<engine::Animator> anim;
    engine::SoundName openSound;

    // Run only as a delayed call: the door's first collider goes off.
    void DelayOpenDoor();

    void OnCreate() override;
    void OnStart() override;
    void OnBodyHit(const engine::Contact& contact) override;
};

}  // namespace game
