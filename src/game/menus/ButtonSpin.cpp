/*
 * Registers ButtonSpin as a behaviour that exposes no fields or operations.
 */
#include "game/menus/ButtonSpin.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ButtonSpin, engine::Behaviour) {}

}  // namespace game
