#pragma once
#include "kit/health/Health.h"

namespace game {

// Where the game's deaths differ from the kit's: a boss at health 0 is handed
// to its BossDead instead of the ordinary kill, and a worm named "WormPine"
// raises its death effect 2 units.
class EnemyHealth : public kit::Health {
protected:
    // Health reached 0.
    void OnDepleted() override;
    engine::Vec3 DeathEffectPosition() const override;
};

}  // namespace game
