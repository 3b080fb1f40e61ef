/*
 * Makes a flying enemy chase the hero while it is within kRange. A repeating check switches the
 * other components on or off and sets the facing, while OnFrame does the movement and tests the
 * range itself, because the check runs only once per period.
 */
#include "game/enemies/EnemyFly.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/enemies/SwitchBehaviours.h"
#include "game/state/TAG.h"

namespace game {

HILT_REGISTER(EnemyFly, engine::Behaviour) {
    t.HILT_FIELD(player).HILT_OP(DistanceToPlayer).HILT_OP(HandleComponent);
}

void EnemyFly::OnCreate() {
    anim = Object()->Get<engine::Animator>();
    // Facing is always set from this starting scale, not by negating the current one, so repeated
    // checks cannot flip it back. A starting 2 gives 2 with the hero to the left and -2 to the
    // right.
    scaleX = Object()->localScale.x;
}

void EnemyFly::OnStart() {
    player = GetWorld().FindByTag(TAG::PLAYER);
    CallRepeating(&EnemyFly::DistanceToPlayer, kPeriod, kPeriod);
}

float EnemyFly::Distance(const engine::SceneObject& hero) const {
    engine::Vec3 a = hero.Position(), b = Object()->Position();
    engine::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void EnemyFly::DistanceToPlayer() {
    const engine::SceneObject* hero = player.Get();
    if (!hero) return;
    if (Distance(*hero) > kRange) {
        HandleComponent(false);
        return;
    }
    HandleComponent(true);
    engine::SceneObject* self = Object();
    self->SetLocalScaleX(self->Position().x >= hero->Position().x ? scaleX : -scaleX);
}

void EnemyFly::HandleComponent(bool state) {
    SwitchBehaviours(*Object(), this, anim.Get(), state);
}

void EnemyFly::OnFrame() {
    const engine::SceneObject* hero = player.Get();
    if (!hero || Distance(*hero) > kRange) return;
    engine::SceneObject* self = Object();
    // The step is scaled by frame time, so speed does not depend on the frame rate. Movement is in
    // the plane, and z is set to 0.
    engine::Vec2 next =
        engine::Vec2::MoveTowards(self->Position2D(), hero->Position2D(), kSpeed * engine::Time::DeltaTime());
    self->SetPosition({next.x, next.y, 0});
}

}  // namespace game
