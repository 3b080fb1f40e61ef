/*
 * Registers a behaviour that lists no fields or operations.
 */
#include "game/enemies/BulletBossDesert.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(BulletBossDesert, engine::Behaviour) {}

}  // namespace game
