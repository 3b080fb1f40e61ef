#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

// Shows a decoration (a particle object) only while the hero is less than
// 30 units away in the level's plane; checks once a second.
class DistanceManager : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> particles;
    engine::Ref<engine::SceneObject> player;

    static constexpr float kShowDistance = 30;
    static constexpr float kPeriod = 1;

    // The repeated check.
    void DistanceToPlayer();
    // Horizontal and vertical only; depth does not count.
    virtual float GetDistanceToPlayer() const;

    void OnStart() override;
};

}  // namespace game
