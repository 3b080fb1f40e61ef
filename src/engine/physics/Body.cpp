/*
 * Ties a component to a Box2D body that is made late and may be dropped and made again. Activation
 * just queues the component with PhysicsWorld; EnsureB2 builds the body from the fields, and
 * settings made before then wait in those fields. SyncIn carries a moved object's pose into Box2D
 * and WriteBack carries the simulated pose out. Each side remembers the last pose it saw, so
 * neither takes the other's write for a new move. Switching simulation off parks the body: its
 * velocities are kept, and the Box2D body is destroyed.
 */
#include "engine/physics/Body.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

HILT_REGISTER(Body, Component) {
    t.HILT_ENUM(bodyType, {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}})
        .HILT_FIELD(mass)
        .HILT_FIELD(gravityScale)
        .HILT_FIELD(fixedRotation)
        .HILT_FIELD(linearDamping)
        .HILT_FIELD(angularDamping)
        .HILT_FIELD(velocity)
        .HILT_FIELD(continuous);
}

namespace {
b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

// Returns the existing body or makes one. The result is null while the object is inactive, the
// component is queued for destruction or simulation is off, so callers must check it.
b2Body* Body::EnsureB2() {
    if (body_) return body_;
    SceneObject* o = Object();
    if (!physics_) physics_ = GetWorld().GetModule<PhysicsWorld>();
    if (!physics_ || !o->ActiveInHierarchy() || IsDestroyQueued() || !simulated_) return nullptr;
    // Records the object's pose as already handed over, so SyncIn does nothing until the object
    // really moves.
    objectPos_ = o->Position2D();
    objectRot_ = o->RotationZ();
    b2BodyDef def;
    def.type = ToB2(bodyType);
    def.position = engine::ToB2(objectPos_);
    def.angle = objectRot_ * kDegToRad;
    def.linearVelocity = engine::ToB2(velocity);
    def.angularVelocity = fixedRotation ? 0.f : angularVelocity_;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.bullet = continuous;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->B2().CreateBody(&def);
    // Read back from Box2D rather than copied from the object: WriteBack compares exactly, and a
    // rounding difference would pass for movement.
    bodyPos_ = FromB2(body_->GetPosition());
    bodyAngle_ = body_->GetAngle();
    ApplyMass();
    // Comes after ApplyMass, because an impulse is divided by the mass at the moment it is
    // applied.
    if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(engine::ToB2(pendingForce_), true);
    if (pendingImpulse_ != Vec2{}) body_->ApplyLinearImpulseToCenter(engine::ToB2(pendingImpulse_), true);
    pendingForce_ = pendingImpulse_ = {};
    physics_->AddBody(this);
    // Colliders that stood alone below this object move onto the body.
    std::vector<Collider*> below;
    o->GetAllInChildren(below);
    for (Collider* c : below) c->MarkDirty();
    return body_;
}

// Deactivation disables an existing Box2D body instead of destroying it, so reactivation finds it
// with its fixtures. Static bodies also report a fixed change, which makes the kinematic trigger
// tracking look again.
void Body::OnActivation(bool active) {
    if (!active) {
        if (physics_)
            physics_->RemoveBody(this);
        else
            moving_ = false;
        if (body_) {
            body_->SetEnabled(false);
            if (physics_ && body_->GetType() == b2_staticBody) physics_->NoteFixedChange();
        }
        return;
    }
    if (body_) {
        body_->SetEnabled(simulated_);
        if (body_->GetType() == b2_staticBody) physics_->NoteFixedChange();
        physics_->AddBody(this);
        SyncIn();  // it may have been moved while inactive
        return;
    }
    // Made at the next step or query, so fields set right after Add<Body>() count.
    physics_ = GetWorld().GetModule<PhysicsWorld>();
    if (physics_) physics_->AddPendingBody(this);
}

void Body::OnDestroyed() {
    if (!physics_) return;
    // A parked body has an empty colliders_ list, since each collider detached when it gave up its
    // fixture. They have to be found through the object's children instead.
    if (!body_ && !simulated_) {
        // Its colliders stand alone from now on.
        std::vector<Collider*> below;
        Object()->GetAllInChildren(below);
        for (Collider* c : below) c->MarkDirty();
    }
    // Iterates over a copy, because DestroyFixture calls DetachCollider, which erases from
    // colliders_.
    std::vector<Collider*> attached = colliders_;
    for (Collider* c : attached) {
        c->DestroyFixture();
        c->MarkDirty();
    }
    physics_->RemoveBody(this);
    // Comes after the fixtures are gone. Box2D frees a body's remaining fixtures with it, which
    // would leave colliders holding dead pointers.
    if (body_) physics_->B2().DestroyBody(body_);
    physics_ = nullptr;
    body_ = nullptr;
}

void Body::AttachCollider(Collider* c) {
    colliders_.push_back(c);
    ApplyMass();
}

void Body::DetachCollider(Collider* c) {
    std::erase(colliders_, c);
    ApplyMass();
}

// Scales what the fixtures weigh to the wanted mass, inertia included. If they give mass 4 and
// inertia 2 and mass is 1, the ratio is 0.25 and the inertia becomes 0.5. A mass of zero or less
// leaves Box2D's own figures. It has to run again whenever Box2D recomputes mass data, as it does
// when fixtures go or the type changes.
void Body::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody || mass <= 0) return;
    b2MassData md;
    body_->GetMassData(&md);
    float ratio = md.mass > 0 ? mass / md.mass : 0.f;
    md.I *= ratio;
    md.mass = mass;
    body_->SetMassData(&md);
}

Vec2 Body::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity;
}

void Body::SetVelocity(Vec2 v) {
    if (!body_) {
        velocity = v;
        return;
    }
    // Writing the velocity a body already has would restart its sleep timer.
    b2Vec2 to = engine::ToB2(v);
    if (body_->GetLinearVelocity() != to) body_->SetLinearVelocity(to);
}

float Body::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.f;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    if (body_ && !fixedRotation) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// A push of nothing, or a setting written again unchanged, leaves a resting
// body asleep: components write them every step whether or not they change.
void Body::AddForce(Vec2 force) {
    if (force == Vec2{}) return;
    if (body_)
        body_->ApplyForceToCenter(engine::ToB2(force), true);
    else
        pendingForce_ += force;
}

void Body::AddImpulse(Vec2 impulse) {
    if (impulse == Vec2{}) return;
    if (body_)
        body_->ApplyLinearImpulseToCenter(engine::ToB2(impulse), true);
    else
        pendingImpulse_ += impulse;
}

float Body::Mass() const {
    return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass;
}

void Body::SetMass(float m) {
    mass = m;
    if (!body_) return;
    // Goes back to the fixtures' own mass first, so setting zero or less drops an earlier
    // override.
    body_->ResetMassData();
    ApplyMass();
}

void Body::SetGravityScale(float scale) {
    gravityScale = scale;
    if (!body_ || body_->GetGravityScale() == scale) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
}

void Body::SetBodyType(BodyType type) {
    if (body_ && bodyType != type) {
        // The Begin and End calls must enclose the type change and the transform write, so
        // PhysicsWorld knows which body is changing.
        physics_->BeginTypeChange(body_);
        body_->SetType(ToB2(type));
        // Makes Box2D look for the new contacts at the start of the next step
        // rather than its end, so they meet the dropped ones in the same step.
        body_->SetTransform(body_->GetPosition(), body_->GetAngle());
        physics_->EndTypeChange();
    }
    bodyType = type;
    if (!body_) return;
    // A kinematic body keeps its velocity until told otherwise, so without this it would glide on
    // at its old dynamic speed.
    if (type != BodyType::Dynamic) {
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    ApplyMass();
}

void Body::SetFixedRotation(bool on) {
    fixedRotation = on;
    if (!body_) return;
    body_->SetFixedRotation(on);
    // Box2D recomputes the mass data when this flag changes, so the mass override is applied
    // again.
    ApplyMass();
}

void Body::SetLinearDamping(float damping) {
    linearDamping = damping;
    if (body_) body_->SetLinearDamping(damping);
}

// Stores a target for a later step. Further calls before EndMove replace the target, while moving_
// keeps the body from being listed twice.
void Body::MovePosition(Vec2 target) {
    moveTarget_ = target;
    if (moving_ || !physics_) return;
    moving_ = true;
    physics_->AddMoving(this);
}

Vec2 Body::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : Object()->Position2D();
}

bool Body::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Body::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Body::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    if (SceneObject* o = Object()) o->NoteChanged();
    if (!physics_ || IsDestroyQueued()) return;
    if (!on) {
        Park();
    } else if (Object()->ActiveInHierarchy()) {
        // Goes through the same queue as a first activation; EnsureB2 then makes a new body with
        // the saved velocities.
        physics_->AddPendingBody(this);
    }
}

// Colliders ask this in Rebuild, so those under a parked body park too instead of standing alone
// as static shapes.
bool Body::IsParked() const {
    return !simulated_ && physics_ && !IsDestroyQueued() && Object()->ActiveInHierarchy();
}

void Body::Park() {
    physics_->RemoveBody(this);
    if (!body_) return;
    velocity = FromB2(body_->GetLinearVelocity());
    // Kept in radians, unlike the public angular velocity, because EnsureB2 passes it straight to
    // Box2D.
    angularVelocity_ = body_->GetAngularVelocity();
    std::vector<Collider*> attached = colliders_;
    for (Collider* c : attached) c->Park();
    physics_->B2().DestroyBody(body_);
    body_ = nullptr;
}

void Body::SyncIn() {
    const SceneObject* o = Object();
    Vec2 p = o->Position2D();
    float r = o->RotationZ();
    if (p == objectPos_ && r == objectRot_) return;
    objectPos_ = p;
    objectRot_ = r;
    body_->SetTransform(engine::ToB2(p), r * kDegToRad);
    // Kinematic colliders that move are found moved by the trigger tracking.
    if (body_->GetType() == b2_staticBody) physics_->NoteFixedChange();
    body_->SetAwake(true);
    // Reading the new pose back keeps WriteBack from reporting this move as one made by the
    // simulation.
    bodyPos_ = FromB2(body_->GetPosition());
    bodyAngle_ = body_->GetAngle();
}

void Body::BeginMove(float dt) {
    savedVelocity_ = FromB2(body_->GetLinearVelocity());
    // Picks the velocity that covers the distance in one step: from x = 2 to x = 3 with dt = 0.02
    // is 50 units a second. EndMove then restores the velocity saved above.
    body_->SetLinearVelocity(engine::ToB2((moveTarget_ - FromB2(body_->GetPosition())) / dt));
    body_->SetAwake(true);
}

void Body::EndMove() {
    moving_ = false;
    body_->SetLinearVelocity(engine::ToB2(savedVelocity_));
}

void Body::WriteBack() {
    Vec2 p = FromB2(body_->GetPosition());
    float a = body_->GetAngle();
    // An unmoved body leaves its object untouched, so resting bodies cause no change notices.
    if (p == bodyPos_ && a == bodyAngle_) return;
    SceneObject* o = Object();
    o->NoteChanged();
    // Without a parent, local and world position are the same, so the fields are written directly.
    if (!o->Parent()) {
        o->localPosition.x = p.x;
        o->localPosition.y = p.y;
    } else {
        o->SetPosition({p, o->Position().z});
    }
    // Written just when the angle changed, so a sliding body's rotation isn't altered by
    // converting from radians.
    if (a != bodyAngle_) {
        if (!o->Parent())
            o->localRotation.z = a * kRadToDeg;
        else
            o->SetRotationZ(a * kRadToDeg);
        objectRot_ = o->RotationZ();
    }
    bodyPos_ = p;
    bodyAngle_ = a;
    // Read back after the write, so SyncIn sees the object where physics put it.
    objectPos_ = o->Position2D();
    // Bodies and lone colliders below ride along at the next step.
    if (o->ChildCount() > 0) o->MarkWritten();
}

}  // namespace engine
