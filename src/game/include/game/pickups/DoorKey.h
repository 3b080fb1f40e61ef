#pragma once
#include "kit/items/Pickup.h"

namespace game {

// The key to the level's doors: picking it unlocks every Door, which opens
// when the hero next walks into it.
class DoorKey : public kit::Pickup {
protected:
    void Pick() override;
};

}  // namespace game
