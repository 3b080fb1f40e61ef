/*
 * Fires projectiles to the side the object faces, at a limited rate. Shoot applies the rate limit
 * and hands the facing to SpawnProjectile, which creates the object from a pool or directly and
 * then sets its direction, owner, speed and flip. SpawnProjectile does no rate check of its own,
 * so a direct caller bypasses timeBetweenShots and leaves lastShot_ alone.
 */
#include "kit/weapons/Launcher.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/Character.h"
#include "kit/tools/BodyHolder.h"
#include "kit/weapons/Projectile.h"

namespace kit {

float Launcher::FacingDirection() const {
    if (const Character* c = Object()->GetInParent<Character>()) return c->IsFacingRight() ? 1.f : -1.f;
    return Object()->LossyScale().x >= 0 ? 1.f : -1.f;
}

bool Launcher::CanShoot() const {
    return engine::Time::GameTime() - lastShot_ >= timeBetweenShots;
}

void Launcher::Shoot() {
    if (!CanShoot()) return;
    // The time is stamped only when an object was spawned, so a failed spawn costs no waiting
    // time.
    if (SpawnProjectile(FacingDirection())) lastShot_ = engine::Time::GameTime();
}

engine::SceneObject* Launcher::SpawnProjectile(float directionX) {
    const engine::Template* tpl = projectileTemplate.Get();
    if (!tpl) return nullptr;
    float dir = directionX < 0 ? -1.f : 1.f;
    engine::Vec3 p = Object()->Position();
    // Only the x offset is mirrored: with the object at x 10 and an offset of 0.5, a shot to the
    // left starts at 9.5.
    engine::Vec3 at{p.x + spawnOffset.x * dir, p.y + spawnOffset.y, p.z};
    engine::SceneObject* shot = nullptr;
    if (!poolName.empty()) {
        engine::ObjectPool* pool = engine::Pools::Find(poolName);
        if (!pool) pool = engine::Pools::Create(poolName);
        if (pool) shot = pool->Spawn(*tpl, at);
    } else {
        shot = engine::SceneLoader::Instantiate(*tpl, at);
    }
    if (!shot) return nullptr;
    if (Projectile* proj = shot->Get<Projectile>()) {
        proj->direction = {dir, 0, 0};
        proj->owner = BodyHolder(Object());
        if (projectileSpeed > 0) {
            proj->speed = projectileSpeed;
            // OnSpawned copies speed into the running speed, so speed must be set first. It also
            // restores the initial scale, so the flip has to come after it.
            proj->OnSpawned();
        }
        // Starting from the absolute initial scale keeps a reused object from carrying over its
        // last flip.
        if (flipProjectile) shot->SetLocalScaleX(std::fabs(proj->InitialScale().x) * dir);
    } else if (flipProjectile) {
        shot->SetLocalScaleX(std::fabs(shot->localScale.x) * dir);
    }
    return shot;
}

HILT_REGISTER(Launcher, engine::Behaviour) {
    t.HILT_FIELD(projectileTemplate)
        .HILT_FIELD(poolName)
        .HILT_FIELD(spawnOffset)
        .HILT_FIELD(timeBetweenShots)
        .HILT_FIELD(projectileSpeed)
        .HILT_FIELD(flipProjectile)
        .HILT_OP(Shoot);
}

}  // namespace kit
