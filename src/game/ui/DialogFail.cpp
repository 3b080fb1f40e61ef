/*
 * Registers DialogFail as a behaviour, exposing no fields or operations.
 */
#include "game/ui/DialogFail.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(DialogFail, engine::Behaviour) {}

}  // namespace game
