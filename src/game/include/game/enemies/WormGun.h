#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/data/Resources.h"
#include "engine/scene/Component.h"
#include "game/player/LayerMask.h"

namespace game {

// A worm that walks until its sight ray meets something ahead, then stops
// and fires a burst of bullets the way it faces.
class WormGun : public engine::Behaviour {
public:
    engine::TemplateRef bullet;
    engine::Ref<engine::SceneObject> positionBullet;
    float ViewDistance = 10;
    int32_t numberBullet = 3;
    LayerMask MoveOnSightLayer;

    static constexpr float kLookPeriod = 0.5f;
    static constexpr float kShotGap = 0.3f;
    static constexpr float kLookDistance = 30;
    static constexpr float kWalkSpeed = 2;

    engine::Sequence AttackAction();
    void OnStart() override;
};

}  // namespace game
