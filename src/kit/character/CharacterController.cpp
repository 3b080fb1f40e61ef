/*
 * Turns velocity, force and freeze requests into calls on one physics body and keeps track of the
 * object underfoot. OnCreate finds or adds that body, and the other methods reach it through
 * body_, doing nothing to it when it is gone. Each physics step first carries the character by the
 * ground's movement, using the result of the previous ground test, and then tests again. The
 * frozen flag gates the velocity and force setters, so code that must act on a frozen body calls
 * the body directly.
 */
#include "kit/character/CharacterController.h"

#include <vector>

#include "engine/data/Reflect.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace kit {

using engine::Vec2;
using engine::Vec3;

void CharacterController::OnCreate() {
    engine::Body* body = Object()->Get<engine::Body>();
    if (!body) {
        body = Object()->Add<engine::Body>();
        body->bodyType = engine::BodyType::Dynamic;
    }
    body->SetFixedRotation(true);
    body_ = body;
    savedGravityScale_ = body->gravityScale;
    // GetAll is asked on this object once, so colliders added after creation keep their own
    // friction.
    if (frictionless) {
        std::vector<engine::Collider*> colliders;
        Object()->GetAll(colliders);
        for (engine::Collider* c : colliders) c->SetFriction(0);
    }
}

engine::SceneObject* CharacterController::GroundObject() const {
    return ground_.Get();
}
engine::Body* CharacterController::GetBody() const {
    return body_.Get();
}

Vec2 CharacterController::Velocity() const {
    engine::Body* b = body_.Get();
    return b ? b->Velocity() : Vec2{};
}

void CharacterController::SetVelocity(Vec2 v) {
    if (engine::Body* b = body_.Get(); b && !frozen_) b->SetVelocity(v);
}

// Replaces x and keeps the body's current y, so walking does not cancel a fall: at velocity (2,
// -5), a call with 4 gives (4, -5).
void CharacterController::SetHorizontalVelocity(float vx) {
    SetVelocity({vx, Velocity().y});
}
void CharacterController::SetVerticalVelocity(float vy) {
    SetVelocity({Velocity().x, vy});
}

void CharacterController::AddForce(Vec2 force) {
    if (engine::Body* b = body_.Get(); b && !frozen_) b->AddForce(force);
}

void CharacterController::AddImpulse(Vec2 impulse) {
    if (engine::Body* b = body_.Get(); b && !frozen_) b->AddImpulse(impulse);
}

void CharacterController::SetFrozen(bool frozen) {
    // Repeated calls must stop here. Freezing at gravity scale 3 saves 3 and sets 0; a second pass
    // would save that 0, and unfreezing would then leave the body weightless.
    if (frozen == frozen_) return;
    engine::Body* b = body_.Get();
    if (frozen) {
        if (b) {
            savedGravityScale_ = b->gravityScale;
            b->SetGravityScale(0);
            b->SetVelocity({0, 0});
        }
        frozen_ = true;
    } else {
        frozen_ = false;
        if (b) b->SetGravityScale(savedGravityScale_);
    }
}

void CharacterController::ResetController() {
    // Unfreezing comes first because SetVelocity ignores calls while frozen.
    SetFrozen(false);
    SetVelocity({0, 0});
    ground_.Reset();
    grounded_ = false;
}

void CharacterController::Teleport(Vec3 position) {
    Object()->SetPosition(position);
    // Forgetting the ground stops the carry from applying the old platform's movement at the new
    // place; the next ground test records a fresh one.
    ground_.Reset();
}

void CharacterController::CheckGround() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    grounded_ = false;
    engine::SceneObject* found = nullptr;
    // A mask of 0 skips the query, so the character counts as airborne.
    if (physics && groundLayerMask != 0) {
        Vec2 centre = Object()->Position2D() + groundCheckOffset;
        if (engine::Collider* c = physics->OverlapCircle(
                centre, groundCheckRadius, static_cast<uint32_t>(groundLayerMask), false, Object()))
            found = c->Object();
    }
    grounded_ = found != nullptr;
    // The reference position is taken only when the ground changes. While it stays the same,
    // CarryWithGround owns that value and measures movement from it.
    if (found != ground_.Get()) {
        ground_ = found;
        if (found) groundLastPosition_ = found->Position();
    }
}

void CharacterController::CarryWithGround() {
    engine::SceneObject* g = ground_.Get();
    if (!g) return;
    Vec3 now = g->Position();
    Vec3 delta = now - groundLastPosition_;
    // Stored before moving the character, so the frame and physics callers never apply the same
    // movement twice. A platform going from y 2.0 to 2.1 lifts the character by 0.1 once; z is
    // left alone.
    groundLastPosition_ = now;
    if (delta.x != 0 || delta.y != 0) {
        Vec3 p = Object()->Position();
        Object()->SetPosition({p.x + delta.x, p.y + delta.y, p.z});
    }
}

void CharacterController::OnDisabled() {
    // The vertical speed is kept, so a character switched off in mid-air goes on falling.
    if (engine::Body* b = body_.Get(); b && !frozen_) b->SetVelocity({0, b->Velocity().y});
}

void CharacterController::OnPhysicsStep() {
    if (frozen_) {
        // Zeroed again every step, since contacts can still push a dynamic body that has no
        // gravity.
        if (engine::Body* b = body_.Get()) b->SetVelocity({0, 0});
    } else if (carriedByPlatforms && grounded_) {
        CarryWithGround();
    }
    // A sleeping body has not moved and nothing touching it has: Box2D wakes
    // it when either changes, so the last ground test still holds.
    if (engine::Body* b = body_.Get(); b && b->B2Body() && !b->IsAwake()) return;
    CheckGround();
}

void CharacterController::OnFrame() {
    if (!frozen_ && carriedByPlatforms && grounded_) CarryWithGround();
}

HILT_REGISTER(CharacterController, engine::Behaviour) {
    t.HILT_FIELD(groundCheckOffset)
        .HILT_FIELD(groundCheckRadius)
        .HILT_FIELD(groundLayerMask)
        .HILT_FIELD(carriedByPlatforms)
        .HILT_FIELD(frictionless);
}

}  // namespace kit
