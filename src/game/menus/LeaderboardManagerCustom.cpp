/*
 * Registers LeaderboardManagerCustom as a behaviour that exposes no fields or operations.
 */
#include "game/menus/LeaderboardManagerCustom.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(LeaderboardManagerCustom, engine::Behaviour) {}

}  // namespace game
