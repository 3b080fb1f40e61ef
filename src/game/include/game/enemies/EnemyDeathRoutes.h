#pragma once
#include "engine/core/Math.h"

namespace kit {
class Health;
}

namespace game {

// Where the game's deaths differ from the kit's: a boss at health 0 is handed
// to its BossDead instead of the ordinary kill, and a worm named "WormPine"
// raises its death effect 2 units. Installed into the kit's health once, when
// the game starts.
bool RouteBossDeath(kit::Health& health);
engine::Vec3 DeathEffectPlace(const kit::Health& health, engine::Vec3 position);

}  // namespace game
