#pragma once
#include <cstdint>

#include "game/state/ItemsType.h"

namespace game {

// A sword or star was collected, or a knife thrown.
struct GameItemsEvent {
    ItemsType itemsType = ItemsType::Sword;
    int32_t NumberItems = 0;

    GameItemsEvent() = default;
    GameItemsEvent(ItemsType type, int32_t number) : itemsType(type), NumberItems(number) {}
};

}  // namespace game
