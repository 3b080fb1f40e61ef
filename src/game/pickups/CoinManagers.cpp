/*
 * Removes its object when the player touches it and spawns a particle effect from the shared pool
 * in its place.
 */
#include "game/pickups/CoinManagers.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "game/state/Tags.h"
#include "game/state/UtilsLocal.h"

namespace game {

HILT_REGISTER(CoinManagers, engine::Behaviour) {
    t.HILT_FIELD(effectCoins).HILT_OP(MoveCoinByMargnet).HILT_OP(ActivedAnim);
}

void CoinManagers::OnStart() {
    // Tag and layer are set here, so they replace whatever the scene gave the object.
    Object()->tag = kItemTag;
    Object()->SetLayer(kCoinLayer);
    anim = Object()->Get<engine::Animator>();
}

void CoinManagers::OnTriggerEntered(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    GetWorld().Destroy(Object());
    // Destruction waits for the end of the frame, so the position can still be read for the
    // effect.
    const engine::Template* fx = effectCoins.Get();
    engine::ObjectPool* pool = engine::Pools::Find(UtilsLocal::nameParticles);
    if (fx && pool) pool->Spawn(*fx, Object()->Position());
}

}  // namespace game
