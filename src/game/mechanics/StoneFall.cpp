/*
 * Drops a stone when the player comes near. DistancePlayer runs on a repeating call and compares x
 * positions; once the player is close enough it spawns smoke and schedules DelayFall, which turns
 * gravity on. Touching the ground then makes the body kinematic and switches its collider off.
 */
#include "game/mechanics/StoneFall.h"

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "game/state/Tags.h"
#include "game/state/UtilsLocal.h"
#include "kit/audio/SoundManager.h"

namespace game {

namespace {
constexpr float kFallGravityScale = 3;
constexpr float kWarning = 0.3f;
constexpr float kSmokeAbove = 0.6f;
}  // namespace

HILT_REGISTER(StoneFall, engine::Behaviour) {
    t.HILT_FIELD(distance)
        .HILT_FIELD(smokeEffect)
        .HILT_FIELD(fallSound)
        .HILT_FIELD(player)
        .HILT_OP(DistancePlayer)
        .HILT_OP(DelayFall);
}

void StoneFall::OnStart() {
    player = GetWorld().FindByName(Tags::Player);
    CallRepeating(&StoneFall::DistancePlayer, 1, 1);
}

void StoneFall::DistancePlayer() {
    engine::Body* body = Object()->Get<engine::Body>();
    // Gravity above zero means the fall has begun, so later checks do nothing. The stone must
    // therefore start with a gravity scale of 0, or it would never be set off.
    if (body && body->gravityScale > 0) return;
    engine::SceneObject* hero = player.Get();
    if (!hero) return;
    engine::Vec3 here = Object()->Position();
    // A signed difference, not a distance. A stone at x = 20 with distance 4 is set off once the
    // player's x is above 16, and also by a player already beyond it on the right.
    if (here.x - hero->Position().x >= distance) return;
    if (const engine::Template* smoke = smokeEffect.Get())
        if (engine::ObjectPool* pool = engine::Pools::Find(UtilsLocal::nameParticles))
            pool->Spawn(*smoke, {here.x, here.y + kSmokeAbove, here.z}, {-90, 0, 0});
    // The 0.3 s warning is shorter than the 1 s between checks, so gravity is on before the next
    // check and neither smoke nor fall is repeated.
    CallLater(&StoneFall::DelayFall, kWarning);
}

void StoneFall::DelayFall() {
    engine::Body* body = Object()->Get<engine::Body>();
    if (!body) return;
    body->SetGravityScale(kFallGravityScale);
    if (!fallSound.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance())
            sound->PlaySound(fallSound, Object()->Position());
}

void StoneFall::OnTriggerEntered(engine::Collider& other) {
    if (!other.Object() || other.Object()->tag != "Ground") return;
    if (engine::Body* body = Object()->Get<engine::Body>()) body->SetBodyType(engine::BodyType::Kinematic);
    if (engine::Collider* c = Object()->Get<engine::Collider>()) c->SetEnabled(false);
}

}  // namespace game
