#pragma once
#include "kit/items/Pickup.h"

namespace game {

// The magnet pickup: coins and sword pickups near the hero fly to it while on.
class MargnetItem : public kit::Pickup {
public:
    static inline bool isHit = false;  // level: switched off at every level start too

    void OnCreate() override { isHit = false; }

protected:
    void Pick() override { isHit = true; }
};

}  // namespace game
