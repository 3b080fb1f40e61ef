#include "game/player/BulletShot.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "game/state/Tags.h"
#include "game/state/UtilsLocal.h"
#include "kit/weapons/Projectile.h"

namespace game {

HILT_REGISTER(BulletShot, engine::Behaviour) {
    t.HILT_FIELD(explosion).HILT_OP(DelayDestroy);
}

namespace {
// Coins are tagged so when they start (CoinManagers).
constexpr const char* kItemTag = "Item";

bool IsPartOf(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}
}  // namespace

void BulletShot::OnStart() {
    Object()->SetLayer(kLayer);
}

void BulletShot::OnSpawned() {
    hitFrame_ = kNoHit;
    // A reused bullet may still hold the timers of its last life.
    CancelCall(&BulletShot::ReturnToPool);
    CancelCall(&BulletShot::ReturnWhenDue);
    DelayDestroy(kLifeTime);
}

void BulletShot::DelayDestroy(float time) {
    if (time > 0) {
        CallLater(&BulletShot::ReturnToPool, time);
        return;
    }
    hitFrame_ = GetWorld().GetTime().frameCount;
    CallLater(&BulletShot::ReturnWhenDue, 0.f);
}

// Delayed calls made before the scheduler step run in that same step; the
// bullet is to stay one frame where it hit, so the call waits a frame more.
void BulletShot::ReturnWhenDue() {
    if (GetWorld().GetTime().frameCount <= hitFrame_) {
        CallLater(&BulletShot::ReturnWhenDue, 0.f);
        return;
    }
    ReturnToPool();
}

void BulletShot::ReturnToPool() {
    engine::SceneObject* self = Object();
    if (engine::ObjectPool* pool = engine::Pools::Find(UtilsLocal::nameBullet); pool && pool->IsSpawned(self))
        pool->Despawn(self);
    else
        GetWorld().Destroy(self);
}

// Bounds, bullets and items let bullets through; so does whoever threw it,
// whose body the bullet starts inside.
bool BulletShot::Ignores(const engine::SceneObject& other) const {
    if (other.tag == Tags::Bound || other.tag == Tags::Bullet || other.tag == kItemTag) return true;
    if (const kit::Projectile* p = Object()->Get<kit::Projectile>())
        if (const engine::SceneObject* owner = p->owner.Get(); owner && IsPartOf(&other, owner)) return true;
    return false;
}

void BulletShot::OnTriggerEntered(engine::Collider& other) {
    // One hit per life: a second collider in the same step shows no second effect.
    if (ReturnPending() || !other.Object() || Ignores(*other.Object())) return;
    DelayDestroy(0);
    const engine::Template* tpl = explosion.Get();
    engine::ObjectPool* effects = engine::Pools::Find(UtilsLocal::nameParticles);
    if (tpl && effects) effects->Spawn(*tpl, Object()->Position());
}

}  // namespace game
