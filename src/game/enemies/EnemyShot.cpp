/*
 * Shared helpers for enemy scripts: bullet spawning, skeleton animation and line tests, each
 * coping with a missing part instead of failing.
 */
#include "game/enemies/EnemyShot.h"

#include "engine/anim/SkeletonView.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "game/state/UtilsLocal.h"

namespace game {

// Returns null when the template is unset or there is no pool, so callers must check before
// setting a velocity. Bullets spawned here share one pool name.
engine::SceneObject* SpawnEnemyBullet(const engine::TemplateRef& bullet, engine::Vec3 at) {
    const engine::Template* tpl = bullet.Get();
    if (!tpl) return nullptr;
    engine::ObjectPool* pool = engine::Pools::Create(UtilsLocal::nameBullet);
    return pool ? pool->Spawn(*tpl, at) : nullptr;
}

void SetSkeletonAnimation(engine::SceneObject& object, const char* name) {
    if (auto* s = object.Get<engine::SkeletonView>()) s->AnimationName(name);
}

// Any hit within the distance counts, so the mask decides what can be seen. A world without
// physics sees nothing.
bool SeesAlong(engine::World& world, engine::Vec2 origin, engine::Vec2 direction, float distance,
               uint32_t mask) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world);
    return physics && physics->Raycast(origin, direction, distance, mask).hit;
}

}  // namespace game
