#include "game/enemies/EnemyShot.h"

#include "engine/anim/SkeletonView.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "game/state/UtilsLocal.h"

namespace game {

engine::SceneObject* SpawnEnemyBullet(const engine::TemplateRef& bullet, engine::Vec3 at) {
    const engine::Template* tpl = bullet.Get();
    if (!tpl) return nullptr;
    engine::ObjectPool* pool = engine::Pools::Create(UtilsLocal::nameBullet);
    return pool ? pool->Spawn(*tpl, at) : nullptr;
}

void SetSkeletonAnimation(engine::SceneObject& object, const char* name) {
    if (auto* s = object.Get<engine::SkeletonView>()) s->AnimationName(name);
}

}  // namespace game
