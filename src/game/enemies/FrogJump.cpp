/*
 * Moves a frog by setting its body's velocity from two places: a timed leap loop, and a rebound on
 * touching the level's bounds. Both take their direction from the sign of the local x scale, where
 * a positive scale means moving left.
 */
#include "game/enemies/FrogJump.h"

#include "engine/anim/SkeletonView.h"
#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(FrogJump, engine::Behaviour) {
    t.HILT_FIELD(velocityWall).HILT_FIELD(isFrogChild).HILT_OP(Flip);
}

namespace {
void Animate(engine::SceneObject& o, const char* name) {
    if (auto* s = o.Get<engine::SkeletonView>()) s->AnimationName(name);
}
}  // namespace

void FrogJump::OnStart() {
    // Without isFrogChild no leap loop runs, but the trigger below still turns and launches the
    // frog.
    if (isFrogChild) StartSequence(AttackAction());
}

void FrogJump::Flip() {
    Object()->SetLocalScaleX(-Object()->localScale.x);
}

engine::Sequence FrogJump::AttackAction() {
    for (;;) {
        co_await engine::WaitSeconds(kWait);
        Animate(*Object(), "Running");
        if (auto* body = Object()->Get<engine::Body>())
            body->SetVelocity({-kLeapX * Object()->localScale.x, kLeapY});
        co_await engine::WaitSeconds(kAirborne);
        Animate(*Object(), "Idle");
    }
}

void FrogJump::OnTriggerEntered(engine::Collider& other) {
    if (!other.CompareTag("LevelBounds")) return;
    // The turn must come first, because the velocity reads the new scale. With scale 1 and r = 3,
    // the scale becomes -1 and the velocity {3, 3}, so the frog heads right, away from the bound
    // it met moving left.
    Flip();
    // velocityWall is a range, not a vector: x is the low end, y the high end, and one draw serves
    // both axes.
    float r = GetWorld().GetRandom().Range(velocityWall.x, velocityWall.y);
    if (auto* body = Object()->Get<engine::Body>()) body->SetVelocity({-r * Object()->localScale.x, r});
}

}  // namespace game
