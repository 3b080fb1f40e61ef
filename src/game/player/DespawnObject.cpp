/*
 * On spawning, the object books its own return to the UtilsLocal::nameBullet pool after timeDelay;
 * without that pool nothing is booked.
 */
#include "game/player/DespawnObject.h"

#include "engine/data/Reflect.h"
#include "engine/pool/ObjectPool.h"
#include "game/state/UtilsLocal.h"

namespace game {

HILT_REGISTER(DespawnObject, engine::Behaviour) {
    t.HILT_FIELD(timeDelay);
}

void DespawnObject::OnSpawned() {
    if (engine::ObjectPool* pool = engine::Pools::Find(UtilsLocal::nameBullet))
        pool->Despawn(Object(), timeDelay);
}

}  // namespace game
