#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// A rigid body for the object's colliders and those of its children. The
// fields are the values it starts with; at run time use the methods.
// Writing the object's transform teleports the body; after each step the
// body writes its position and z rotation back.
class Body : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;  // <= 0: from the colliders' areas
    float gravityScale = 1;
    bool fixedRotation = false;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    Vec2 velocity;
    bool continuous = false;  // swept collision for fast bodies

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // A force acting through the next physics step (F·dt/m of speed).
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    float Mass() const;
    void SetMass(float m);
    void SetGravityScale(float scale);
    BodyType GetBodyType() const { return bodyType; }
    // Switching to kinematic or static also stops the body.
    void SetBodyType(BodyType type);
    void SetFixedRotation(bool on);
    void SetLinearDamping(float damping);
    // Kinematic bodies: reach this position by the end of the next step.
    void MovePosition(Vec2 target);
    Vec2 Position() const;
    bool IsAwake() const;
    void WakeUp();
    bool IsSimulated() const { return simulated_; }
    // Off, the body and its colliders leave Box2D and the step's lists until
    // switched on again, keeping their velocity: a switched-off body costs
    // nothing per step.
    void SetSimulated(bool on);

    void OnActivation(bool active) override;
    void OnDestroyed() override;

    // Engine bookkeeping.
    b2Body* B2Body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class Collider;

    b2Body* EnsureB2();
    // Switched off while active: no Box2D body, its colliders wait aside.
    bool IsParked() const;
    void Park();
    void ApplyMass();
    void AttachCollider(Collider* c);
    void DetachCollider(Collider* c);
    void SyncIn();
    void BeginMove(float dt);
    void EndMove();
    void WriteBack();

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    int32_t awakeSlot_ = -1;     // in the physics' list of bodies awake after the last step
    float angularVelocity_ = 0;  // radians per second, kept while parked
    std::vector<Collider*> colliders_;
    Vec2 objectPos_;  // the transform as last read or written
    float objectRot_ = 0;
    Vec2 bodyPos_;  // the body as last synced
    float bodyAngle_ = 0;
    Vec2 pendingForce_, pendingImpulse_;
    Vec2 moveTarget_, savedVelocity_;
    bool moving_ = false;
    bool simulated_ = true;
    bool pending_ = false;
    int32_t listIndex_ = -1;
};

}  // namespace engine
