/*
 * Runs a boss that repeats a cycle of walking, stopping and firing one bullet until it is killed.
 * AttackAction drives the animator, walk speed and sound, and schedules Shoot partway into the
 * attack. BossDead ends the cycle by setting isDead and disabling the object's behaviours, then
 * CallWin reports the level end after a delay.
 */
#include "game/enemies/AIBossForest.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonView.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/WalkAbility.h"
#include "kit/events/GameEvent.h"

namespace game {

HILT_REGISTER(AIBossForest, engine::Behaviour) {
    t.HILT_FIELD(Bullet)
        .HILT_FIELD(isDead)
        .HILT_FIELD(Attack)
        .HILT_FIELD(winFX)
        .HILT_OP(BossDead)
        .HILT_OP(Shoot)
        .HILT_OP(CallWin);
}

namespace {
void Trigger(engine::SceneObject& o, const char* name) {
    if (auto* a = o.Get<engine::Animator>()) a->SetTrigger(name);
}
void Speed(engine::SceneObject& o, float speed) {
    if (auto* walk = o.Get<kit::WalkAbility>()) walk->SetMovementSpeed(speed);
}
void Play(const engine::SoundName& clip, const engine::SceneObject& at) {
    if (clip.Empty()) return;
    if (kit::SoundManager* s = kit::SoundManager::Instance()) s->PlaySound(clip, at.Position(), false);
}
}  // namespace

void AIBossForest::OnStart() {
    StartSequence(AttackAction());
}

engine::Sequence AIBossForest::AttackAction() {
    while (!isDead) {
        // The wait comes first, so the boss walks before its first attack, at whatever speed its
        // WalkAbility already has; kWalkSpeed is applied only after an attack.
        co_await engine::WaitSeconds(kWalk);
        Trigger(*Object(), "Attacking");
        Speed(*Object(), 0);
        Play(Attack, *Object());
        // The bullet is delayed from the start of the attack animation, while this sequence goes
        // on to its own wait.
        CallLater(&AIBossForest::Shoot, kShotDelay);
        co_await engine::WaitSeconds(kAttack);
        Trigger(*Object(), "Walk");
        Speed(*Object(), kWalkSpeed);
    }
}

void AIBossForest::Shoot() {
    const engine::Template* tpl = Bullet.Get();
    // The boss can die between the scheduling and this call, and then no bullet may appear.
    if (isDead || !tpl) return;
    engine::Vec3 p = Object()->Position();
    engine::SceneLoader::Instantiate(*tpl, {p.x + kShotOffset.x, p.y + kShotOffset.y, p.z});
}

void AIBossForest::BossDead() {
    // Only the first call counts; a second would schedule CallWin again and end the level twice.
    if (isDead) return;
    isDead = true;
    Trigger(*Object(), "Dead");
    // The animation parts keep playing the death; every game behaviour stops.
    std::vector<engine::Behaviour*> behaviours;
    // The list includes this behaviour too, so the boss's own script is switched off with the
    // rest.
    Object()->GetAll(behaviours);
    for (engine::Behaviour* b : behaviours)
        if (b && !dynamic_cast<engine::SkeletonView*>(b)) b->SetEnabled(false);
    CallLater(&AIBossForest::CallWin, kWinDelay);
}

void AIBossForest::CallWin() {
    Play(winFX, *Object());
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::LevelEnd);
}

}  // namespace game
