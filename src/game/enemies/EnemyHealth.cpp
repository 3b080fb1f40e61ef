/*
 * Specialises kit::Health for enemies: a boss's death goes to its boss script, while other enemies
 * die in the usual way.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/AIBossDesert.h"
#include "game/enemies/AIBossForest.h"

namespace game {

HILT_REGISTER(EnemyHealth, kit::Health) {}

void EnemyHealth::OnDepleted() {
    engine::SceneObject& o = *Object();
    bool boss = false;
    // The component only marks the object as a boss; the call goes to the class's instance. Even
    // without one, the base death handling is skipped.
    if (o.Get<AIBossForest>()) {
        boss = true;
        if (AIBossForest* forest = AIBossForest::Instance()) forest->BossDead();
    }
    if (o.Get<AIBossDesert>()) {
        boss = true;
        if (AIBossDesert* desert = AIBossDesert::Instance()) desert->BossDead();
    }
    if (!boss) kit::Health::OnDepleted();
}

engine::Vec3 EnemyHealth::DeathEffectPosition() const {
    engine::Vec3 at = kit::Health::DeathEffectPosition();
    // Raises the effect for this one object name, so y 3 becomes 5.
    if (Object()->name == "WormPine") at.y += 2;
    return at;
}

}  // namespace game
