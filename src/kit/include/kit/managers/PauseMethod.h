#pragma once

namespace kit {

enum class PauseMethod { PauseMenu = 0, Inventory = 1 };

}  // namespace kit
