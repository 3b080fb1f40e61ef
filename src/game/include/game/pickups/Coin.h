#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "kit/items/Pickup.h"

namespace game {

// A coin: picking it adds to the level's points; the magnet pulls it.
class Coin : public kit::Pickup {
public:
    int32_t PointsToAdd = 1;
    engine::Ref<engine::SceneObject> Player;

    void PlayerHitMargnet();

    void OnStart() override;
    void OnFrame() override;

protected:
    void Pick() override;
};

}  // namespace game
