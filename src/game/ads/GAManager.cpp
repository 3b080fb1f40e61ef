/*
 * Registers GAManager as a behaviour with no reflected fields or operations.
 */
#include "game/ads/GAManager.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(GAManager, engine::Behaviour) {}

}  // namespace game
