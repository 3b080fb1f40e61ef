/*
 * Picking the item raises a GameItemsEvent with starstoAdd; GameManagerCustom hears it and keeps
 * the count.
 */
#include "game/pickups/StarItem.h"

#include "engine/data/Reflect.h"
#include "game/state/GameItemsEvent.h"
#include "kit/events/EventBus.h"

namespace game {

HILT_REGISTER(StarItem, kit::Pickup) {}

void StarItem::Pick() {
    kit::Raise(GetWorld(), GameItemsEvent(ItemsType::Star, starstoAdd));
}

}  // namespace game
