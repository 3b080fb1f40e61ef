/*
 * Drives the hero: walking, ground and air jumps, the knife attack and thrown knives. Frames read
 * the keyboard axis and run down the shot cooldown, while physics steps test for ground, turn an
 * early jump press into a jump and nudge the hero past corners. Jump state is kept as physics step
 * numbers, with kNoStep for unset, so that presses from frames and from physics steps can be
 * compared. Orders are dropped while the hero's character is not in its Normal condition.
 */
#include "game/player/PlayerControler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteView.h"
#include "game/player/Assists.h"
#include "game/state/UtilsLocal.h"
#include "kit/character/Character.h"
#include "kit/weapons/Projectile.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

HILT_REGISTER(PlayerControler, engine::Behaviour) {
    t.HILT_FIELD(SpeedPlayer)
        .HILT_FIELD(jump)
        .HILT_FIELD(doubleJump)
        .HILT_FIELD(GroundCheck)
        .HILT_FIELD(TypeLayer)
        .HILT_FIELD(ShootRate)
        .HILT_FIELD(speedBullet)
        .HILT_FIELD(bulletTemplate)
        .HILT_OP(UpdateMovementHandlerUI)
        .HILT_OP(JumpPlayer)
        .HILT_OP(AttackByKnife)
        .HILT_OP(ShotBullet);
}

namespace {

// Long enough for any jump to leave the ground test, short enough that a
// hero held down under a low ceiling soon jumps again.
constexpr uint64_t kGroundJumpSpentSteps = 5;

// Whole steps that fit in a time. The small addition keeps a quotient such as 4.9999 from being
// cut to 4: 0.1 seconds in steps of 0.02 gives 5.
uint64_t StepsIn(float seconds, float fixedStep) {
    return fixedStep > 0 ? static_cast<uint64_t>(seconds / fixedStep + 1e-3f) : 0;
}

}  // namespace

void PlayerControler::OnCreate() {
    groundedRadius = 0.2f;
    axisName = "Horizontal";
}

void PlayerControler::OnStart() {
    anim = Object()->Get<engine::Animator>();
    spawnBullet = engine::Pools::Create(UtilsLocal::nameBullet);
    _shootcurent = 0;
    transformPlayer = Object();
}

// A hero without a Character component takes orders at all times.
bool PlayerControler::TakesOrders() const {
    const kit::Character* c = Object()->Get<kit::Character>();
    return !c || c->conditionState.CurrentState() == kit::CharacterConditions::Normal;
}

engine::Body* PlayerControler::GetBody() const {
    return Object()->Get<engine::Body>();
}
engine::SpriteView* PlayerControler::GetSprite() const {
    return Object()->Get<engine::SpriteView>();
}

void PlayerControler::OnFrame() {
    float axis = engine::Input::GetAxis(axisName);
    // A held direction button moves the hero in the physics steps; a still
    // keyboard axis must not overwrite the "Speed" that the button wrote.
    const engine::TimeState& time = GetWorld().GetTime();
    if (axis != 0 || buttonMoveStep_ != time.physicsSteps) UpdateMovementHandlerUI(axis);
    if (_shootcurent > 0) _shootcurent -= engine::Time::DeltaTime();
}

void PlayerControler::OnPhysicsStep() {
    // Tested afresh in each step; with no physics world, no ground point or an empty layer mask
    // the hero counts as in the air.
    grounded = false;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (engine::SceneObject* point = GroundCheck.Get(); physics && point && TypeLayer.value != 0)
        grounded = physics->OverlapCircle(point->Position2D(), groundedRadius, TypeLayer.value) != nullptr;
    if (engine::Animator* a = anim.Get()) {
        a->SetBool("Ground", grounded);
        // Lets the jump turn into a fall on the way down.
        if (engine::Body* body = GetBody()) a->SetFloat("vSpeed", body->Velocity().y);
    }
    const engine::TimeState& time = GetWorld().GetTime();
    const uint64_t step = time.physicsSteps;
    // Just after takeoff the circle can still touch the ground, so a ground jump stays spent until
    // the hero leaves it or five steps go by. A jump in step 100 with the ground still touched is
    // freed in step 105.
    if (groundJumpStep_ != kNoStep && (!grounded || step - groundJumpStep_ >= kGroundJumpSpentSteps))
        groundJumpStep_ = kNoStep;
    // Not noted while a ground jump is spent, or the ledge grace would start from the takeoff and
    // allow a second ground jump in the air.
    if (grounded && groundJumpStep_ == kNoStep) groundStep_ = step;
    // A press made too early waits here for the first step that finds ground, and is dropped once
    // it is older than kEarlyPress.
    if (earlyPressStep_ != kNoStep) {
        if (step - earlyPressStep_ > StepsIn(Assists::kEarlyPress, time.fixedDeltaTime))
            earlyPressStep_ = kNoStep;
        else if (grounded && groundJumpStep_ == kNoStep && jumpStep_ != step && TakesOrders())
            GroundJump(step);
    }
    if (!grounded && Assists::ForgivingJumps()) SlidePastCorners();
}

void PlayerControler::UpdateMovementHandlerUI(float direct) {
    if (!TakesOrders()) return;
    const engine::TimeState& time = GetWorld().GetTime();
    // Marks this step as moved by a button, which OnFrame checks before it passes on an axis of
    // zero.
    if (time.inPhysicsStep && direct != 0) buttonMoveStep_ = time.physicsSteps;
    if (direct != 0) {
        // SlidePastCorners uses these to know which way the hero was last pushed, and how lately.
        moveDir_ = direct > 0 ? 1.f : -1.f;
        moveFrame_ = time.frameCount;
    }
    if (engine::Animator* a = anim.Get()) a->SetFloat("Speed", std::fabs(direct));
    engine::SceneObject* self = Object();
    // The hero walks along his own turned x axis: at 0 degrees the whole step goes into x, at 30
    // degrees about 0.87 of it into x and 0.5 into y.
    float angle = self->RotationZ() * engine::kPi / 180.f;
    float step = direct * SpeedPlayer * engine::Time::DeltaTime();
    if (step != 0) {
        Vec3 p = self->Position();
        self->SetPosition({p.x + std::cos(angle) * step, p.y + std::sin(angle) * step, p.z});
    }
    if (engine::SpriteView* sprite = GetSprite()) {
        if (direct > 0)
            sprite->flipX = false;
        else if (direct < 0)
            sprite->flipX = true;
    }
}

// The physics step in which a jump asked for now takes effect: the running one inside a step, the
// next one from a frame. Presses in several frames before the same step thus get the same number
// and JumpPlayer lets only one of them jump.
uint64_t PlayerControler::PendingStep() const {
    const engine::TimeState& time = GetWorld().GetTime();
    return time.inPhysicsStep ? time.physicsSteps : time.physicsSteps + 1;
}

bool PlayerControler::GroundJumpAllowed(uint64_t step) const {
    if (groundJumpStep_ != kNoStep) return false;
    if (grounded) return true;
    // Off the ground a jump is still allowed for a short time after a ledge. If ground was last
    // found in step 50 and the jump is due in step 54, three steps have passed and are held
    // against kLedgeGrace.
    if (groundStep_ == kNoStep || !Assists::ForgivingJumps()) return false;
    // The grace counts from the last ground test that found ground.
    return step - 1 - groundStep_ <= StepsIn(Assists::kLedgeGrace, GetWorld().GetTime().fixedDeltaTime);
}

// Arms the air jump and marks the ground jump as spent. The ledge grace and any waiting press are
// cleared as well, since either could set off another ground jump.
void PlayerControler::GroundJump(uint64_t step) {
    AddForcesJump(jump);
    isDoubleJump = true;
    jumpStep_ = groundJumpStep_ = step;
    groundStep_ = earlyPressStep_ = kNoStep;
}

// Tries a ground jump first, then the air jump, and otherwise keeps the press for a landing soon
// after.
void PlayerControler::JumpPlayer() {
    if (!TakesOrders()) return;
    const uint64_t step = PendingStep();
    if (jumpStep_ == step) return;
    if (GroundJumpAllowed(step)) return GroundJump(step);
    if (isDoubleJump) {
        // The air jump starts from still: taken while the hero still rises
        // faster than it would push him, it would only cut his jump short.
        engine::Body* body = GetBody();
        // The right side is the speed the push gives in one step. With a force of 300, a step of
        // 0.02 and a mass of 1 that is 6: a hero rising at 7 is refused and keeps his air jump,
        // one rising at 4 gets it.
        if (body && body->Mass() > 0 &&
            body->Velocity().y >= doubleJump * GetWorld().GetTime().fixedDeltaTime / body->Mass())
            return;
        AddForcesJump(doubleJump);
        isDoubleJump = false;
        jumpStep_ = step;
        return;
    }
    if (Assists::ForgivingJumps()) earlyPressStep_ = step;
}

// Helps a hero in the air past small overlaps: on the way up he is shifted sideways around a
// corner above his head, otherwise he is lifted onto a ledge his foot catches. It needs a box
// collider and moves the position directly.
void PlayerControler::SlidePastCorners() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    engine::Body* body = GetBody();
    const engine::BoxCollider* box = Object()->Get<engine::BoxCollider>();
    if (!physics || !body || !box || TypeLayer.value == 0) return;
    const uint32_t mask = TypeLayer.value;
    engine::SceneObject* self = Object();
    const Vec3 pos = self->Position();
    const Vec2 centre = pos.xy() + box->offset;
    const Vec2 half = box->size * 0.5f;
    const float fixed = GetWorld().GetTime().fixedDeltaTime;
    constexpr float kProbe = 0.01f;  // the steps in which a slide is tried
    auto solid = [&](Vec2 c, Vec2 size) { return physics->OverlapBox(c, size, 0, mask, false) != nullptr; };
    // Slightly smaller than the real box, so that merely touching a wall or floor does not count
    // as being inside it.
    const Vec2 bodySize{box->size.x - 0.01f, box->size.y - 0.01f};

    // Shapes keep a thin skin (queries too) that touches before the boxes
    // meet: a clip of the full reach needs a slide a little further.
    constexpr float kSkin = 0.02f;
    const float reach = Assists::kCornerReach + kSkin + 1.5f * kProbe;
    const float vy = body->Velocity().y;
    if (vy > 0) {
        // The strip the head rises through in this step.
        const float rise = std::max(vy * fixed, 0.025f);
        // At a speed of 5 and a step of 0.02 the strip is 0.1 high; slow rises use at least 0.025.
        // The wide strip has to be free at the new place, which leaves the head a little room
        // beside the corner.
        const Vec2 strip{box->size.x - 0.01f, rise};
        const Vec2 wide{box->size.x + kProbe, rise};
        const Vec2 at{centre.x, centre.y + half.y + rise * 0.5f};
        if (solid(at, strip) && !solid(centre, bodySize)) {
            // Tries the nearest places first, left before right at each distance, so the hero
            // shifts no further than needed. With no free place within reach he simply hits the
            // ceiling.
            for (float d = kProbe; d <= reach; d += kProbe)
                for (float dx : {-d, d})
                    if (!solid({at.x + dx, at.y}, wide) && !solid({centre.x + dx, centre.y}, bodySize)) {
                        self->SetPosition({pos.x + dx, pos.y, pos.z});
                        return;
                    }
        }
        return;
    }
    const uint64_t frame = GetWorld().GetTime().frameCount;
    // Only a hero pushed sideways in this frame or the one before is lifted; one who drops
    // straight down past a ledge is left alone.
    if (moveDir_ == 0 || frame - moveFrame_ > 1) return;
    // A foot that meets a ledge's top edge: lifted onto it.
    const Vec2 ahead{centre.x + moveDir_ * 0.025f, centre.y};
    if (!solid(ahead, bodySize)) return;
    for (float dy = kProbe; dy <= reach; dy += kProbe) {
        // Both the spot ahead and the one straight above the hero must be free, or the lift would
        // put him into a ceiling.
        if (!solid({ahead.x, ahead.y + dy}, bodySize) && !solid({centre.x, centre.y + dy}, bodySize)) {
            self->SetPosition({pos.x, pos.y + dy, pos.z});
            if (vy < 0) body->SetVelocity({body->Velocity().x, 0});
            return;
        }
    }
}

void PlayerControler::AddForcesJump(float value) {
    if (engine::Animator* a = anim.Get()) a->SetBool("Ground", false);
    engine::Body* body = GetBody();
    if (!body) return;
    // Vertical speed is cleared first, so a jump is equally strong whether the hero was falling or
    // standing.
    body->SetVelocity({body->Velocity().x, 0});
    body->AddForce({0, value});
}

void PlayerControler::AttackByKnife() {
    if (!TakesOrders()) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Attack");
    // The hit area is found by its place among the children, so it must stay the hero's child
    // number 1.
    if (engine::SceneObject* area = Object()->Child(1))
        if (auto* hitArea = area->Get<engine::CircleCollider>()) hitArea->SetEnabled(true);
}

void PlayerControler::ShotBullet() {
    if (!TakesOrders() || _shootcurent > 0) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Shot");
    CallLater(&PlayerControler::SpawnBullet, 0.f);
    // The cooldown starts with the press, not with the knife that SpawnBullet makes later, so
    // further presses in between are refused.
    _shootcurent = ShootRate;
}

void PlayerControler::SpawnBullet() {
    engine::ObjectPool* pool = spawnBullet.Get();
    const engine::Template* tpl = bulletTemplate.Get();
    if (!pool || !tpl) return;
    Vec3 p = Object()->Position();
    engine::SceneObject* knife = pool->Spawn(*tpl, {p.x + kBulletOffsetX, p.y + kBulletOffsetY, p.z});
    if (!knife) return;
    engine::SpriteView* sprite = GetSprite();
    // The sprite's flip, set by the last walk, decides the knife's velocity, its picture and its
    // projectile direction together.
    bool mirrored = sprite && sprite->flipX;
    if (engine::Body* body = knife->Get<engine::Body>())
        body->SetVelocity({mirrored ? -speedBullet : speedBullet, 0});
    if (auto* knifeSprite = knife->Get<engine::SpriteView>()) knifeSprite->flipX = mirrored;
    // Its thrower is no target: the knife starts inside the hero's body.
    if (auto* projectile = knife->Get<kit::Projectile>()) {
        projectile->owner = Object();
        projectile->direction = {mirrored ? -1.f : 1.f, 0, 0};
    }
}

}  // namespace game
