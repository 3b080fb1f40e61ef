/*
 * Registers ButtonInbox as a behaviour that exposes no fields or operations.
 */
#include "game/menus/ButtonInbox.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ButtonInbox, engine::Behaviour) {}

}  // namespace game
