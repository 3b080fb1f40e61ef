/*
 * Shows or hides an assigned object depending on how near the hero is, checked on a timer instead
 * of each frame.
 */
#include "game/enemies/DistanceManager.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/state/TAG.h"

namespace game {

HILT_REGISTER(DistanceManager, engine::Behaviour) {
    t.HILT_FIELD(particles).HILT_FIELD(player).HILT_OP(DistanceToPlayer);
}

void DistanceManager::OnStart() {
    player = GetWorld().FindByTag(TAG::PLAYER);
    // Without an assigned object no timer is started. The first check comes after one full period,
    // so until then the object keeps its initial state.
    if (particles) CallRepeating(&DistanceManager::DistanceToPlayer, kPeriod, kPeriod);
}

float DistanceManager::GetDistanceToPlayer() const {
    const engine::SceneObject* hero = player.Get();
    if (!hero) return std::numeric_limits<float>::infinity();
    return engine::Vec2::Distance(hero->Position2D(), Object()->Position2D());
}

void DistanceManager::DistanceToPlayer() {
    engine::SceneObject* shown = particles.Get();
    // When either object is gone, visibility stays as the last check left it.
    if (!shown || !player) return;
    shown->SetActive(GetDistanceToPlayer() < kShowDistance);
}

}  // namespace game
