/*
 * Moves the hero, makes it jump and attack, and throws knives, on orders from the keyboard axis
 * and the on-screen buttons. The order methods first ask TakesOrders, so a dead or paused hero
 * ignores them. Physics steps refresh grounded, which JumpPlayer relies on, while frames read the
 * axis and run down the shot cooldown. A throw is split in two: ShotBullet checks and starts the
 * cooldown, and SpawnBullet creates the knife in a delayed call.
 */
#include "game/player/PlayerControler.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteView.h"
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

void PlayerControler::OnCreate() {
    groundedRadius = 0.2f;
    axisName = "Horizontal";
}

void PlayerControler::OnStart() {
    anim = Object()->Get<engine::Animator>();
    // BulletShot and DespawnObject look this pool up by the same name to give their bullets back.
    spawnBullet = engine::Pools::Create(UtilsLocal::nameBullet);
    _shootcurent = 0;
    transformPlayer = Object();
}

// A hero without a Character is free to act; with one, any condition but Normal refuses orders.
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
    // A zero axis is still passed on when no button moved the hero in the latest physics step,
    // since that call brings "Speed" back to 0 and ends the run animation.
    if (axis != 0 || buttonMoveStep_ != time.physicsSteps) UpdateMovementHandlerUI(axis);
    if (_shootcurent > 0) _shootcurent -= engine::Time::DeltaTime();
}

void PlayerControler::OnPhysicsStep() {
    // Starts from false, so a missing probe, an empty layer mask or no physics world counts as
    // being in the air.
    grounded = false;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (engine::SceneObject* point = GroundCheck.Get(); physics && point && TypeLayer.value != 0)
        grounded = physics->OverlapCircle(point->Position2D(), groundedRadius, TypeLayer.value) != nullptr;
    if (engine::Animator* a = anim.Get()) {
        a->SetBool("Ground", grounded);
        // Lets the jump turn into a fall on the way down.
        if (engine::Body* body = GetBody()) a->SetFloat("vSpeed", body->Velocity().y);
    }
}

void PlayerControler::UpdateMovementHandlerUI(float direct) {
    if (!TakesOrders()) return;
    const engine::TimeState& time = GetWorld().GetTime();
    // Marks just the moves made inside a physics step, as MoveUI makes them. The keyboard calls
    // from OnFrame must not set the mark, or releasing the key would leave "Speed" standing.
    if (time.inPhysicsStep && direct != 0) buttonMoveStep_ = time.physicsSteps;
    if (engine::Animator* a = anim.Get()) a->SetFloat("Speed", std::fabs(direct));
    engine::SceneObject* self = Object();
    float angle = self->RotationZ() * engine::kPi / 180.f;
    // The step follows the hero's rotation. With direct 1, SpeedPlayer 5 and a frame of 0.02 s it
    // is 0.1: all along x at 0 degrees, all along y at 90.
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

// A jump from the ground grants one more in the air, and using that one takes the grant away, so a
// third press before landing does nothing.
void PlayerControler::JumpPlayer() {
    if (!TakesOrders()) return;
    if (grounded) {
        AddForcesJump(jump);
        isDoubleJump = true;
    } else if (isDoubleJump) {
        AddForcesJump(doubleJump);
        isDoubleJump = false;
    }
}

void PlayerControler::AddForcesJump(float value) {
    // Cleared at once so that the animator need not wait for the next physics step to leave the
    // ground.
    if (engine::Animator* a = anim.Get()) a->SetBool("Ground", false);
    engine::Body* body = GetBody();
    if (!body) return;
    // Drops the vertical speed first, so the push lifts equally whether the hero was falling at 6
    // or rising at 3. Without this a double jump late in a fall would hardly slow it.
    body->SetVelocity({body->Velocity().x, 0});
    body->AddForce({0, value});
}

void PlayerControler::AttackByKnife() {
    if (!TakesOrders()) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Attack");
    // The hit area has to sit on the child at index 1; reordering the hero's children breaks the
    // attack.
    if (engine::SceneObject* area = Object()->Child(1))
        if (auto* hitArea = area->Get<engine::CircleCollider>()) hitArea->SetEnabled(true);
}

void PlayerControler::ShotBullet() {
    // With a ShootRate of 0.5, throws asked for in the next half second are dropped, not queued.
    // The knife count is not checked here; ButtonShotKnife spends it.
    if (!TakesOrders() || _shootcurent > 0) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Shot");
    CallLater(&PlayerControler::SpawnBullet, 0.f);
    _shootcurent = ShootRate;
}

void PlayerControler::SpawnBullet() {
    engine::ObjectPool* pool = spawnBullet.Get();
    const engine::Template* tpl = bulletTemplate.Get();
    // The pool or the template may be missing by the time the delayed call runs; the cooldown has
    // started all the same.
    if (!pool || !tpl) return;
    Vec3 p = Object()->Position();
    engine::SceneObject* knife = pool->Spawn(*tpl, {p.x + kBulletOffsetX, p.y + kBulletOffsetY, p.z});
    if (!knife) return;
    engine::SpriteView* sprite = GetSprite();
    bool mirrored = sprite && sprite->flipX;
    if (engine::Body* body = knife->Get<engine::Body>())
        body->SetVelocity({mirrored ? -speedBullet : speedBullet, 0});
    if (auto* knifeSprite = knife->Get<engine::SpriteView>()) knifeSprite->flipX = mirrored;
    // Its thrower is no target: the knife starts inside the hero's body.
    if (auto* projectile = knife->Get<kit::Projectile>()) {
        projectile->owner = Object();
        // SwordHitSomething compares direction.x with exactly -1 to tell left from right, so keep
        // these unit values.
        projectile->direction = {mirrored ? -1.f : 1.f, 0, 0};
    }
}

}  // namespace game
