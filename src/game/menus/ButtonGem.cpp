/*
 * Registers ButtonGem as a behaviour that exposes no fields or operations.
 */
#include "game/menus/ButtonGem.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ButtonGem, engine::Behaviour) {}

}  // namespace game
