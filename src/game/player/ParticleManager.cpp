/*
 * Spawns particle effects from a shared pool, picking the template by effect type. Callers give a
 * scene object or a position; the first form forwards to the second.
 */
#include "game/player/ParticleManager.h"

#include "engine/data/Reflect.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(ParticleManager, engine::Behaviour) {
    t.HILT_FIELD(objParWater).HILT_FIELD(objParDead);
}

void ParticleManager::SpawnParticles(ParticlesType par, const engine::SceneObject& pos) {
    SpawnParticles(par, pos.Position());
}

void ParticleManager::SpawnParticles(ParticlesType par, engine::Vec3 at) {
    const engine::TemplateRef* chosen = nullptr;
    switch (par) {
        case ParticlesType::parWater:
            chosen = &objParWater;
            break;
        case ParticlesType::parDead:
            chosen = &objParDead;
            break;
        // These two types have no template here, so asking for them spawns nothing.
        case ParticlesType::parPlayer:
        case ParticlesType::parCoins:
            return;
    }
    const engine::Template* tpl = chosen ? chosen->Get() : nullptr;
    if (!tpl) return;
    engine::ObjectPool* pool = engine::Pools::Find(particlePoolName);
    // The pool is made on the first spawn that finds none, so no set-up call is needed.
    if (!pool) pool = engine::Pools::Create(particlePoolName);
    if (pool) pool->Spawn(*tpl, at);
}

}  // namespace game
