/*
 * Runs a boss that waits for the hero, then alternates walking with volleys of aimed bullets until
 * it dies. OnStart finds the hero and starts the attack sequence, while OnFrame keeps the boss
 * facing him. BossDead sets isDead, which stops the turning at once and the sequence at its next
 * loop check, then schedules the frozen pose and the level end.
 */
#include "game/enemies/AIBossDesert.h"

#include <cmath>

#include "engine/anim/SkeletonView.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyShot.h"
#include "game/state/TAG.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/WalkAbility.h"
#include "kit/events/GameEvent.h"
#include "kit/health/Health.h"

namespace game {

HILT_REGISTER(AIBossDesert, engine::Behaviour) {
    t.HILT_FIELD(bullet)
        .HILT_FIELD(positionBullet)
        .HILT_FIELD(dirPlayer)
        .HILT_FIELD(player)
        .HILT_FIELD(isDead)
        .HILT_FIELD(Attack)
        .HILT_FIELD(wakeDistance)
        .HILT_OP(BossDead)
        .HILT_OP(CallWin)
        .HILT_OP(DelayAnimDead);
}

namespace {
void Speed(engine::SceneObject& o, float speed) {
    if (auto* walk = o.Get<kit::WalkAbility>()) walk->SetMovementSpeed(speed);
}
}  // namespace

void AIBossDesert::OnStart() {
    player = GetWorld().FindByTag(TAG::PLAYER);
    // A muzzle set in the data wins over the child of that name. If neither exists, ShootFire
    // spawns at the boss's own position.
    if (!positionBullet) positionBullet = Object()->Find("PositionBullet");
    StartSequence(AttackAction());
}

void AIBossDesert::OnFrame() {
    engine::SceneObject* hero = player.Get();
    if (isDead || !hero) return;
    Object()->SetLocalScaleX(Object()->Position().x >= hero->Position().x ? 1.f : -1.f);
}

// A wakeDistance of zero or less means awake from the start. Death also counts as in reach, so the
// waiting sequence resumes and ends at its loop check instead of waiting on.
bool AIBossDesert::HeroInReach() const {
    const engine::SceneObject* hero = player.Get();
    if (wakeDistance <= 0 || isDead) return true;
    // A knife from afar wakes it too: it is no sitting target.
    if (const auto* health = Object()->Get<kit::Health>();
        health && health->currentHealth < health->maximumHealth)
        return true;
    return hero && engine::Vec2::Distance(hero->Position2D(), Object()->Position2D()) <= wakeDistance;
}

engine::Sequence AIBossDesert::AttackAction() {
    static constexpr int kVolleys[] = {3, 1, 4};
    if (!HeroInReach()) {
        Speed(*Object(), 0);
        // Reach is tested only for this first wake-up; a hero who walks away later does not put
        // the boss back to sleep.
        co_await engine::WaitUntil([this] { return HeroInReach(); });
    }
    // Death is looked at only as a walk begins: a boss killed mid-fight
    // finishes the volleys of that phase.
    while (!isDead) {
        SetSkeletonAnimation(*Object(), "Running");
        // Uses the sign OnFrame left in the scale, read once per walk, so a hero who crosses over
        // midway does not change the speed until the next walk.
        Speed(*Object(), Object()->localScale.x);
        co_await engine::WaitSeconds(kWalk);
        SetSkeletonAnimation(*Object(), "Attack");
        Speed(*Object(), 0);
        // One phase fires 3, 1 and 4 bullets, 8 in all, with a pause after each volley, the last
        // included.
        for (int n : kVolleys) {
            ShootFire(n);
            co_await engine::WaitSeconds(kVolleyGap);
        }
    }
}

void AIBossDesert::ShootFire(int numberFire) {
    engine::SceneObject* hero = player.Get();
    if (!hero) return;
    engine::Vec3 boss = Object()->Position(), target = hero->Position();
    engine::SceneObject* from = positionBullet.Get();
    engine::Vec3 at = (from ? from : Object())->Position();
    for (int k = 0; k < numberFire; ++k) {
        // For a volley of 3, the aim is lowered by 2, 1 and 0 times kVolleyStep, so the last
        // bullet flies straight along the line to the hero. A volley of 1 has no offset.
        dirPlayer = {target.x - boss.x,
                     target.y - boss.y - kVolleyStep * static_cast<float>(numberFire - 1 - k)};
        engine::SceneObject* fire = SpawnEnemyBullet(bullet, {at.x, at.y, 0});
        if (fire) {
            float length = dirPlayer.Length();
            // Scales the aim to kFireSpeed whatever the distance. A near-zero aim has no
            // direction, so the bullet gets no velocity rather than a division by zero.
            engine::Vec2 v = length > 1e-6f ? dirPlayer * (kFireSpeed / length) : engine::Vec2{0, 0};
            if (auto* body = fire->Get<engine::Body>()) body->SetVelocity(v);
            // The flame art points left; it is turned to point along its flight.
            if (length > 1e-6f) fire->SetRotationZ(std::atan2(v.y, v.x) * 180.f / engine::kPi + 180.f);
        }
        if (kit::SoundManager* s = kit::SoundManager::Instance(); s && !Attack.Empty())
            s->PlaySound(Attack, boss, false);
    }
}

void AIBossDesert::BossDead() {
    // A repeated call must not schedule the freeze and the level end a second time.
    if (isDead) return;
    isDead = true;
    SetSkeletonAnimation(*Object(), "Die");
    // The delay lets the death animation play before DelayAnimDead stops its clock.
    CallLater(&AIBossDesert::DelayAnimDead, kFreezeDelay);
    Speed(*Object(), 0);
    if (auto* box = Object()->Get<engine::BoxCollider>()) box->SetEnabled(false);
    // Without its collider a falling body would drop through the ground and
    // take the death pose off screen: it stays where it died.
    if (auto* body = Object()->Get<engine::Body>()) {
        body->SetVelocity({0, 0});
        body->SetBodyType(engine::BodyType::Kinematic);
    }
    CallLater(&AIBossDesert::CallWin, kWinDelay);
}

void AIBossDesert::DelayAnimDead() {
    if (auto* s = Object()->Get<engine::SkeletonView>()) s->timeScale = 0;
}

void AIBossDesert::CallWin() {
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::LevelEnd);
}

}  // namespace game
