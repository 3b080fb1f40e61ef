#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/player/LayerMask.h"

namespace game {

// A frog that shows its tongue while its sight ray to the left meets
// something; it only looks while the hero is within kLookDistance.
class FrogAttack : public engine::Behaviour {
public:
    float ViewDistance = 10;
    engine::Vec3 MoveOnSightRayOffset;
    LayerMask MoveOnSightLayer;
    engine::Ref<engine::SceneObject> Tongue;

    static constexpr float kLookDistance = 20;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
