/*
 * Registers MargnetItem as a kit::Pickup, with no fields or operations of its own.
 */
#include "game/pickups/MargnetItem.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(MargnetItem, kit::Pickup) {}

}  // namespace game
