/*
 * Connects enemy deaths to the game through two hooks on kit::Health: one passes a boss's death to
 * its own script, the other moves the death effect for one enemy.
 */
#include "game/enemies/EnemyDeathRoutes.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/AIBossDesert.h"
#include "game/enemies/AIBossForest.h"
#include "kit/health/Health.h"

namespace game {

// The result is true for any object carrying a boss component, even if the class has no instance
// to call.
bool RouteBossDeath(kit::Health& health) {
    engine::SceneObject& o = *health.Object();
    bool forest = o.Get<AIBossForest>() != nullptr, desert = o.Get<AIBossDesert>() != nullptr;
    if (forest)
        if (AIBossForest* boss = AIBossForest::Instance()) boss->BossDead();
    if (desert)
        if (AIBossDesert* boss = AIBossDesert::Instance()) boss->BossDead();
    return forest || desert;
}

engine::Vec3 DeathEffectPlace(const kit::Health& health, engine::Vec3 position) {
    const engine::SceneObject& o = *health.Object();
    if (o.name == "WormPine") return {position.x, position.y + 2, 0};
    return position;
}

namespace {
// The initialiser runs at program start and installs both hooks; nothing calls it by name, and the
// constant itself is not read.
[[maybe_unused]] const bool installed = [] {
    kit::Health::SetDepletedHook(&RouteBossDeath);
    kit::Health::SetDeathEffectPositionHook(&DeathEffectPlace);
    return true;
}();
}  // namespace

}  // namespace game
