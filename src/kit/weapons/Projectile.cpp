/*
 * Moves a projectile along its direction and removes it when its lifetime ends. The configured
 * speed stays untouched while currentSpeed_ changes under acceleration, so enabling or OnSpawned
 * can start a new flight from the same values.
 */
#include "kit/weapons/Projectile.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Body.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"

namespace kit {

using engine::Vec2;

void Projectile::OnCreate() {
    initialScale_ = Object()->localScale;
}

void Projectile::OnEnabled() {
    currentSpeed_ = speed;
    // Drops a timer left from an earlier use, which would otherwise end the new flight too soon.
    CancelCall(&Projectile::Expire);
    if (lifeTime > 0) CallLater(&Projectile::Expire, lifeTime);
}

void Projectile::OnSpawned() {
    Object()->SetLocalScale(initialScale_);
    currentSpeed_ = speed;
}

void Projectile::Expire() {
    engine::SceneObject* self = Object();
    engine::SceneObject* parent = self->Parent();
    engine::ObjectPool* pool = parent ? parent->Get<engine::ObjectPool>() : nullptr;
    // Only an object that its parent pool counts as spawned goes back to the pool; anything else
    // is destroyed.
    if (pool && pool->IsSpawned(self))
        pool->Despawn(self);
    else
        GetWorld().Destroy(self);
}

void Projectile::OnPhysicsStep() {
    engine::Body* body = Object()->Get<engine::Body>();
    // With no speed or acceleration of its own, the projectile leaves the body's motion alone and
    // just turns direction to match its horizontal velocity.
    if (currentSpeed_ <= 0 && acceleration == 0) {
        if (body) {
            float vx = body->Velocity().x;
            if (vx != 0) direction = {vx > 0 ? 1.f : -1.f, 0, 0};
        }
        return;
    }
    // At speed 10, acceleration -20 and a 0.02 s step, this gives 9.6. Once below zero, the
    // projectile moves against its direction.
    currentSpeed_ += acceleration * engine::Time::DeltaTime();
    Vec2 v = direction.xy().Normalized() * currentSpeed_;
    if (body) {
        body->SetVelocity(v);
    } else {
        engine::Vec3 p = Object()->Position();
        float dt = engine::Time::DeltaTime();
        Object()->SetPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
    }
}

HILT_REGISTER(Projectile, engine::Behaviour) {
    t.HILT_FIELD(speed).HILT_FIELD(acceleration).HILT_FIELD(direction).HILT_FIELD(lifeTime).HILT_OP(Expire);
}

}  // namespace kit
