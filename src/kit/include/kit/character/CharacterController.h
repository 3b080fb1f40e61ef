#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
class SceneObject;
}  // namespace engine

namespace kit {

// Moves a character through a dynamic Box2D body with fixed rotation and
// gravity, tests the ground under its feet every physics step and carries it
// along with whatever it stands on. Ground moved by tweens moves every frame,
// not only in physics steps, so the carry runs in both: the character keeps
// its place on a rising or sinking platform instead of sinking in or lagging
// by a step.
class CharacterController : public engine::Behaviour {
public:
    engine::Vec2 groundCheckOffset{0, -0.75f};  // from the object's position
    float groundCheckRadius = 0.2f;
    int32_t groundLayerMask = -1;  // every layer
    bool carriedByPlatforms = true;
    // The character's colliders slide without friction, so walking speed is what the abilities ask.
    bool frictionless = true;

    bool Grounded() const { return grounded_; }
    engine::SceneObject* GroundObject() const;
    engine::Body* GetBody() const;

    engine::Vec2 Velocity() const;
    void SetVelocity(engine::Vec2 v);
    void SetHorizontalVelocity(float vx);
    void SetVerticalVelocity(float vy);
    // A force through the next physics step.
    void AddForce(engine::Vec2 force);
    void AddImpulse(engine::Vec2 impulse);

    // Frozen: no gravity and no motion until unfrozen.
    void SetFrozen(bool frozen);
    bool Frozen() const { return frozen_; }
    // Motion stopped, unfrozen, the ground forgotten.
    void ResetController();
    void Teleport(engine::Vec3 position);

    // Runs the ground test now (the physics step does it on its own).
    void CheckGround();

    void OnCreate() override;
    void OnPhysicsStep() override;
    // Switched off, it stops driving its body: the character stops moving sideways (and may rest).
    void OnDisabled() override;
    void OnFrame() override;

private:
    void CarryWithGround();

    engine::Ref<engine::Body> body_;
    engine::Ref<engine::SceneObject> ground_;
    engine::Vec3 groundLastPosition_;
    float savedGravityScale_ = 1;
    bool grounded_ = false;
    bool frozen_ = false;
};

}  // namespace kit
