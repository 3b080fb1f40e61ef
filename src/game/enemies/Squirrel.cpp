/*
 * Throws a projectile at intervals while the hero is within kRange. One endless sequence does it
 * all: find the hero, wait, test the range, wind up, throw, then return to idle. With the hero in
 * range a round takes 1 + 1 + 0.5 = 2.5 s.
 */
#include "game/enemies/Squirrel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyShot.h"
#include "game/state/TAG.h"

namespace game {

namespace {
float Distance3(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

HILT_REGISTER(Squirrel, engine::Behaviour) {
    t.HILT_FIELD(positionBullet).HILT_FIELD(bullet).HILT_FIELD(player);
}

void Squirrel::OnStart() {
    if (!positionBullet) positionBullet = Object()->Find("PositionBullet");
    StartSequence(AttackAction());
}

engine::Sequence Squirrel::AttackAction() {
    for (;;) {
        // Looked up again each round, so a hero that appears or is replaced later is still found.
        player = GetWorld().FindByTag(TAG::PLAYER);
        co_await engine::WaitSeconds(1);
        engine::SceneObject* hero = player.Get();
        // Skipping the round is cheap, as the loop always meets the 1 s wait before testing again.
        // The range is not tested after the wind-up, so a throw once begun is finished.
        if (!hero || Distance3(hero->Position(), Object()->Position()) > kRange) continue;
        SetSkeletonAnimation(*Object(), "Attack");
        co_await engine::WaitSeconds(1);
        engine::SceneObject* from = positionBullet.Get();
        engine::SceneObject* nut = SpawnEnemyBullet(bullet, (from ? from : Object())->Position());
        // A positive x scale throws left and a negative one right; the scale's size also
        // multiplies the horizontal speed.
        if (engine::Body* body = nut ? nut->Get<engine::Body>() : nullptr)
            body->SetVelocity({-kThrowX * Object()->localScale.x, kThrowY});
        co_await engine::WaitSeconds(0.5);
        SetSkeletonAnimation(*Object(), "Idle2");
    }
}

}  // namespace game
