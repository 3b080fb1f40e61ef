/*
 * Registers ButtonCharacter as a behaviour that exposes no fields or operations.
 */
#include "game/menus/ButtonCharacter.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ButtonCharacter, engine::Behaviour) {}

}  // namespace game
