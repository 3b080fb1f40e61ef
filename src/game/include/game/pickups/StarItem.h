#pragma once
#include <cstdint>

#include "kit/items/Pickup.h"

namespace game {

// One of the level's stars.
class StarItem : public kit::Pickup {
protected:
    void Pick() override;

private:
    int32_t starstoAdd = 1;
};

}  // namespace game
