/*
 * Registers DialogPause as a behaviour, exposing no fields or operations.
 */
#include "game/ui/DialogPause.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(DialogPause, engine::Behaviour) {}

}  // namespace game
