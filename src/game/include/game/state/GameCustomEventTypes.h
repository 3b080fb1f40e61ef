/*
 * Lists the kinds a GameCustomEvent can carry, Null being its default.
 */
#pragma once

namespace game {

enum class GameCustomEventTypes { Null = 0, PlayerRevive = 1 };

}  // namespace game
