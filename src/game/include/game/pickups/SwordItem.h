#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "kit/items/Pickup.h"

namespace game {

// One more throwing knife; the magnet pulls it like a coin.
class SwordItem : public kit::Pickup {
public:
    engine::Ref<engine::SceneObject> Player;

    void PlayerHitMargnet();

    void OnStart() override;
    void OnFrame() override;

protected:
    void Pick() override;

private:
    int32_t swordstoAdd = 1;
};

}  // namespace game
