/*
 * Picking the key sets the flag shared by all doors.
 */
#include "game/pickups/DoorKey.h"

#include "engine/data/Reflect.h"
#include "game/mechanics/Door.h"

namespace game {

HILT_REGISTER(DoorKey, kit::Pickup) {}

void DoorKey::Pick() {
    Door::isOpened = true;
}

}  // namespace game
