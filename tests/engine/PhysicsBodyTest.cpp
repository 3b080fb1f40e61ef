/*
 * Checks how bodies and colliders move, and how their state is kept in step with the scene objects
 * that carry them. Tests build objects through the helpers of the shared fixture, run a number of
 * frames and compare the result with plain arithmetic. The expected values rest on a step of 0.02
 * s per frame, so 50 frames make one second, and on gravity of 10 units per second squared.
 * Transforms set by a test flow into the physics, and simulated motion flows back into the
 * transforms.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/PhysicsTestWorld.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"

namespace physics_test {
namespace {

using PhysicsBody = PhysicsWorldTest;

// The ball rests with its centre one radius above the ground: 0.5 + 0.5 = 1. Falling 4 units takes
// about 0.9 s, so 150 frames, or 3 s, leave time to settle.
TEST_F(PhysicsBody, FallingBallComesToRestOnStaticBox) {
    Ground();  // top at y = 0.5
    SceneObject* ball = Object("Ball", {0, 5});
    Body* body = AddBody(ball);
    Circle(ball, 0.5f);
    Frames(150);
    EXPECT_NEAR(ball->Position2D().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball->Position2D().x, 0.f, 1e-4f);
    EXPECT_LT(body->Velocity().Length(), 0.01f);
    EXPECT_EQ(body->Position(), ball->Position2D());
}

// One push and the speed change it must cause. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct PushCase {
    const char* name;
    enum { Force, Impulse, TwoForces, Jump } kind;
    float amount;
    float mass;
    float gravityScale;
    Vec2 delta;  // velocity change over one 0.02 s step
};

class PhysicsPush : public PhysicsWorldTest, public testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsPush, ChangesSpeedByItsArithmetic) {
    const PushCase& c = GetParam();
    SceneObject* o = Object("Hero", {0, 0});
    Body* body = AddBody(o, BodyType::Dynamic, c.gravityScale, c.mass);
    Box(o, {3, 3});  // weighs 9 by area: the mass field must win
    // One frame first, so that the mass and the starting velocity are read from a body that has
    // been through a step.
    Frames(1);
    ASSERT_FLOAT_EQ(body->Mass(), c.mass);
    Vec2 before = body->Velocity();
    switch (c.kind) {
        case PushCase::Force:
            body->AddForce({0, c.amount});
            break;
        case PushCase::Impulse:
            body->AddImpulse({0, c.amount});
            break;
        case PushCase::TwoForces:
            body->AddForce({0, c.amount});
            body->AddForce({0, c.amount});
            break;
        case PushCase::Jump:
            // Falling at 4 while moving sideways at 3: clearing y before the push gives every jump
            // the same height, and the 3 must survive it.
            body->SetVelocity({3, -4});
            body->SetVelocity({body->Velocity().x, 0});
            body->AddForce({0, c.amount});
            break;
    }
    Frames(1);
    Vec2 dv = body->Velocity() - before;
    EXPECT_NEAR(dv.x, c.delta.x, 1e-5f);
    EXPECT_NEAR(dv.y, c.delta.y, 1e-5f);
    // With gravity on, the speed goes on changing, so this check makes sense only without it.
    if (c.gravityScale == 0) {
        // A force lasts one step only.
        Vec2 after = body->Velocity();
        Frames(1);
        EXPECT_EQ(body->Velocity(), after);
    }
}

// A force adds amount / mass * 0.02, so 10 on mass 2 gives 0.1. An impulse leaves out the step
// time and gives 10 / 2 = 5. Gravity takes away 10 * 0.02 = 0.2 in the same step.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPush,
    testing::Values(PushCase{"ForceTenOnMassTwo", PushCase::Force, 10, 2, 0, {0, 0.1f}},
                    PushCase{"ForceOnHeavyBody", PushCase::Force, 500, 4, 0, {0, 2.5f}},
                    PushCase{"ImpulseTenOnMassTwo", PushCase::Impulse, 10, 2, 0, {0, 5}},
                    PushCase{"TwoForcesInOneStepAddUp", PushCase::TwoForces, 10, 2, 0, {0, 0.2f}},
                    PushCase{"ForceWithGravity", PushCase::Force, 10, 2, 1, {0, 0.1f - 0.2f}},
                    PushCase{"JumpKeepsSidewaysSpeed", PushCase::Jump, 10, 2, 0, {3, 0.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Velocity and force are set while the object is still detached, and must be applied once it is
// activated: 10 / 2 * 0.02 = 0.1 upwards.
TEST_F(PhysicsBody, PushBeforeTheBodyExistsIsKept) {
    SceneObject* o = world.CreateDetached("Late");
    Body* body = AddBody(o, BodyType::Dynamic, 0, 2);
    body->SetVelocity({1, 0});
    body->AddForce({0, 10});
    world.ActivateTree(o, nullptr);
    Frames(1);
    EXPECT_NEAR(body->Velocity().x, 1.f, 1e-6f);
    EXPECT_NEAR(body->Velocity().y, 0.1f, 1e-6f);
}

TEST_F(PhysicsBody, WritingTheTransformTeleportsAndKeepsVelocity) {
    SceneObject* o = Object("Mover", {0, 0});
    Body* body = AddBody(o, BodyType::Dynamic, 0);
    Circle(o, 0.5f);
    body->SetVelocity({1, 0});
    Frames(1);
    EXPECT_NEAR(o->Position2D().x, 0.02f, 1e-5f);
    // The written position is the new starting point, and the step then adds 0.02 of motion, hence
    // 10.02.
    MoveTo(o, {10, 3});
    o->SetLocalRotation({0, 0, 30});
    Frames(1);
    EXPECT_NEAR(o->Position2D().x, 10.02f, 1e-4f);
    EXPECT_NEAR(o->Position2D().y, 3.f, 1e-5f);
    EXPECT_NEAR(o->RotationZ(), 30.f, 1e-3f);
    EXPECT_NEAR(body->Velocity().x, 1.f, 1e-5f);
    // The collider has to move along with the body, not just the transform.
    EXPECT_EQ(physics->OverlapPoint({10.02f, 3}), o->Get<Collider>());
}

TEST_F(PhysicsBody, ChildObjectBodyWritesBackThroughItsParent) {
    SceneObject* parent = Object("Parent", {5, 0});
    parent->localScale = {2, 2, 1};
    // The parent's scale doubles the local offset: 5 + 2 * 1 = 7.
    SceneObject* child = Object("Child", {1, 0}, 0, parent);  // world (7, 0)
    Body* body = AddBody(child, BodyType::Dynamic, 0);
    Circle(child, 0.25f);
    body->SetVelocity({0, 1});
    Frames(50);
    EXPECT_NEAR(child->Position2D().x, 7.f, 1e-4f);
    EXPECT_NEAR(child->Position2D().y, 1.f, 1e-3f);
    // One unit travelled in the world is half a unit in the space of a parent scaled by 2.
    EXPECT_NEAR(child->localPosition.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsBody, TimeScaleZeroRunsNoStep) {
    SceneObject* o = Object("Ball", {0, 5});
    AddBody(o);
    Circle(o, 0.5f);
    Frames(2);
    engine::Time::SetTimeScale(0);
    uint64_t steps = physics->StepCount();
    Vec2 at = o->Position2D();
    Frames(10);
    EXPECT_EQ(physics->StepCount(), steps);
    EXPECT_EQ(o->Position2D(), at);
    // The time scale is global, so it must be back at 1 for the tests that follow.
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_LT(o->Position2D().y, at.y);
}

TEST_F(PhysicsBody, KinematicMovePositionArrivesInOneStep) {
    SceneObject* o = Object("Platform", {0, 0});
    Body* body = AddBody(o, BodyType::Kinematic);
    Box(o, {2, 0.5f});
    Frames(1);
    body->MovePosition({1, 0.5f});
    Frames(1);
    EXPECT_NEAR(o->Position2D().x, 1.f, 1e-5f);
    EXPECT_NEAR(o->Position2D().y, 0.5f, 1e-5f);
    // Covering one unit in one step means a speed of 50; if it were kept, these frames would carry
    // the platform 3 units further.
    Frames(3);
    EXPECT_NEAR(o->Position2D().x, 1.f, 1e-5f);
    EXPECT_EQ(body->Velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsBody, TurningKinematicStopsAFallingBody) {
    SceneObject* o = Object("Stone", {0, 10});
    Body* body = AddBody(o);
    Circle(o, 0.5f);
    Frames(20);
    ASSERT_LT(body->Velocity().y, -1.f);
    // The switch must drop the falling speed, or the body would drift on at it, as gravity no
    // longer changes its motion.
    body->SetBodyType(BodyType::Kinematic);
    Vec2 at = o->Position2D();
    Frames(20);
    EXPECT_EQ(body->Velocity(), (Vec2{0, 0}));
    EXPECT_EQ(o->Position2D(), at);
}

TEST_F(PhysicsBody, SpinWritesZRotationUnlessRotationIsFixed) {
    SceneObject* spinner = Object("Spinner", {0, 0});
    Body* s = AddBody(spinner, BodyType::Dynamic, 0);
    // Damping would slow the spin, and 90 degrees per second for one second would fall short of
    // 90.
    s->angularDamping = 0;
    Box(spinner, {1, 1});
    SceneObject* fixed = Object("Fixed", {5, 0});
    Body* f = AddBody(fixed, BodyType::Dynamic, 0);
    f->fixedRotation = true;
    Box(fixed, {1, 1});
    Frames(1);
    s->SetAngularVelocity(90);
    f->SetAngularVelocity(90);
    Frames(50);
    EXPECT_NEAR(spinner->RotationZ(), 90.f, 0.5f);
    EXPECT_EQ(fixed->RotationZ(), 0.f);
}

TEST_F(PhysicsBody, CollidersFollowScaleOffsetAndChildren) {
    SceneObject* frog = Object("Frog", {0, 0});
    frog->localScale = {-2, 1, 1};  // mirrored and stretched
    AddBody(frog, BodyType::Kinematic);
    BoxCollider* side = Box(frog, {0.5f, 0.5f});
    // The mirrored scale turns an offset of 1 into -2, so the box lies to the left of the frog.
    side->offset = {1, 0};
    SceneObject* head = Object("Head", {0, 2}, 0, frog);
    CircleCollider* headCircle = Circle(head, 0.25f);
    Frames(1);
    EXPECT_EQ(physics->OverlapPoint({-2, 0}), side);
    EXPECT_EQ(physics->OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(physics->OverlapPoint({-2.45f, 0}), side);  // half width 0.5 * 2 / 2
    // A collider on a child without a body of its own belongs to the body above it.
    EXPECT_EQ(headCircle->AttachedBody(), frog->Get<Body>());
    // radius grows with the larger scale
    EXPECT_EQ(physics->OverlapPoint({0.45f, 2}), headCircle);

    frog->SetLocalScale({2, 1, 1});  // turning round moves the side collider
    MoveTo(frog, {10, 0});
    Frames(1);
    EXPECT_EQ(physics->OverlapPoint({12, 0}), side);
    EXPECT_EQ(physics->OverlapPoint({10, 2}), headCircle);
}

TEST_F(PhysicsBody, RemovingTheBodyLeavesStaticColliders) {
    SceneObject* o = Object("Crate", {0, 3});
    Body* body = AddBody(o);
    BoxCollider* box = Box(o, {1, 1});
    Frames(5);
    ASSERT_EQ(box->AttachedBody(), body);
    world.DestroyComponent(body);
    Frames(1);
    // The height is read after the frame that follows the removal, so any later change would mean
    // that something still moves the object.
    float y = o->Position2D().y;
    Frames(5);
    EXPECT_EQ(box->AttachedBody(), nullptr);
    EXPECT_EQ(o->Position2D().y, y);
    EXPECT_EQ(physics->OverlapPoint({0, y}), box);
}

// Queries must see both switching off and switching on at once, as no frame runs between these
// calls.
TEST_F(PhysicsBody, PoolLikeReactivationTeleportsAtOnce) {
    SceneObject* o = Object("Knife", {0, 0});
    AddBody(o, BodyType::Dynamic, 0);
    CircleCollider* c = Circle(o, 0.2f);
    Frames(1);
    o->SetActive(false);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), nullptr);
    MoveTo(o, {4, 4});
    o->SetActive(true);
    EXPECT_EQ(physics->OverlapPoint({4, 4}), c);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsBody, SceneJsonBuildsBodiesAndColliders) {
    engine::LoadReport report;
    auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Ball", "position": [0, 3], "components": [
            {"type": "Body", "bodyType": "Dynamic", "mass": 2, "fixedRotation": true},
            {"type": "CircleCollider", "radius": 0.25, "friction": 0}]},
        {"name": "Ground", "components": [{"type": "BoxCollider", "size": [10, 1]}]},
        {"name": "Bad", "components": [{"type": "Body", "bodyType": "Floating"}]}]})");
    // The unknown body type gives one error, while the other objects in the scene still load.
    engine::SceneLoader::LoadJson(world, scene, "physics.json", report);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("bodyType"), std::string::npos) << report.errors[0];
    SceneObject* ball = world.FindByName("Ball");
    ASSERT_NE(ball, nullptr);
    Frames(100);
    // The ground's top is at 0.5, and the radius of 0.25 puts the resting centre at 0.75.
    EXPECT_NEAR(ball->Position2D().y, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(ball->Get<Body>()->Mass(), 2.f);
}

}  // namespace
}  // namespace physics_test
