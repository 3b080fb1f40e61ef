/*
 * Registers ShieldItem as a kit::Pickup, with no fields or operations of its own.
 */
#include "game/pickups/ShieldItem.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ShieldItem, kit::Pickup) {}

}  // namespace game
