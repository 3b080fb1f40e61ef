#include "game/pickups/ShieldItem.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ShieldItem, Pickup) {}

}  // namespace game
