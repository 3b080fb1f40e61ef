#pragma once

namespace game {

enum class TypePoint { Victory = 0, Dead = 1 };

}  // namespace game
