#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kit {

// A trigger area (a boss arena) inside which the camera aims `offset` away
// from the player and, with holdHeight, keeps its centre at `height`
// whatever he does, so that what fights on the arena's floor stays clear of
// the on-screen buttons; leaving it, the camera follows the player again.
class CameraArena : public engine::Behaviour {
public:
    engine::Vec2 offset{0, 0};
    bool holdHeight = false;
    float height = 0;  // world y of the view's centre
    // Above 0: the view's centre sits that share of the way from the player
    // to the other character standing in the arena when he came in (its boss).
    float frameShare = 0;

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;
};

}  // namespace kit
