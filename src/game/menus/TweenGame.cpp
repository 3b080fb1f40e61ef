/*
 * Registers TweenGame as a behaviour that exposes no fields or operations.
 */
#include "game/menus/TweenGame.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(TweenGame, engine::Behaviour) {}

}  // namespace game
