#pragma once

namespace game {

enum class ItemsType { Sword = 0, Star = 1 };

}  // namespace game
