/*
 * Shows an effect slightly ahead of a projectile when it touches something tagged "Ground". The
 * side comes from the direction that PlayerControler::SpawnBullet writes into the projectile.
 */
#include "game/player/SwordHitSomething.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kit/weapons/Projectile.h"

namespace game {

HILT_REGISTER(SwordHitSomething, engine::Behaviour) {
    t.HILT_FIELD(effectHit);
}

namespace {
constexpr const char* kGroundTag = "Ground";
}

void SwordHitSomething::OnTriggerEntered(engine::Collider& other) {
    if (!other.Object() || other.Object()->tag != kGroundTag) return;
    const kit::Projectile* projectile = Object()->Get<kit::Projectile>();
    const engine::Template* tpl = effectHit.Get();
    if (!projectile || !tpl) return;
    engine::Vec3 p = Object()->Position();
    // At x = 5 the effect appears at 5 - kAhead for a direction of exactly -1, and at 5 + kAhead
    // for any other value, 0 included.
    float ahead = projectile->direction.x == -1.f ? -kAhead : kAhead;
    engine::SceneLoader::Instantiate(*tpl, {p.x + ahead, p.y, p.z});
}

}  // namespace game
