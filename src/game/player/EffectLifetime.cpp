#include "game/player/EffectLifetime.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(EffectLifetime, engine::Behaviour) {
    t.HILT_FIELD(lifeTime);
}

// A pool announces its spawns before the first frame, so a copy that was
// never spawned is a plain one.
void EffectLifetime::OnStart() {
    if (!pooled_) CallLater(&EffectLifetime::End, lifeTime);
}

void EffectLifetime::OnSpawned() {
    pooled_ = true;
    CancelCall(&EffectLifetime::End);
    CallLater(&EffectLifetime::End, lifeTime);
}

void EffectLifetime::End() {
    engine::SceneObject* self = Object();
    engine::SceneObject* parent = self->Parent();
    engine::ObjectPool* pool = parent ? parent->Get<engine::ObjectPool>() : nullptr;
    if (pool && pool->IsSpawned(self))
        pool->Despawn(self);
    else
        GetWorld().Destroy(self);
}

}  // namespace game
