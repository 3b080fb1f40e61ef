// A body switched off (SetSimulated(false)) leaves Box2D with its colliders
// and comes back as it was: velocity kept, colliders on it again, contacts
// made anew; what happens to it meanwhile is picked up when it returns.
#include "engine/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using PhysicsSwitchedOff = PhysicsWorldTest;

// Switching off works at once: with no frame in between, the Box2D body is gone and queries miss
// the collider. The velocity must be kept outside Box2D meanwhile, as it is still read as 2. After
// switching on, one step moves the object by 2 * 0.02 = 0.04.
TEST_F(PhysicsSwitchedOff, LeavesTheQueriesAndComesBackWithItsVelocity) {
    SceneObject* o = Object("Bat", {0, 0});
    Body* body = AddBody(o, BodyType::Dynamic, 0);
    BoxCollider* box = Box(o, {1, 1});
    body->SetVelocity({2, 0});
    Frames(5);
    const float x = o->Position2D().x;
    body->SetSimulated(false);
    EXPECT_EQ(body->B2Body(), nullptr);
    EXPECT_EQ(physics->OverlapPoint({x, 0}), nullptr);
    Frames(10);
    EXPECT_EQ(o->Position2D().x, x) << "a switched-off body does not move";
    EXPECT_FLOAT_EQ(body->Velocity().x, 2);
    body->SetSimulated(true);
    Frames(1);
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_FLOAT_EQ(body->Velocity().x, 2);
    EXPECT_NEAR(o->Position2D().x, x + 2 * 0.02f, 1e-4f);
    EXPECT_EQ(physics->OverlapPoint(o->Position2D()), box);
}

// The transform written while the body is off decides where it returns, not the place where it was
// switched off.
TEST_F(PhysicsSwitchedOff, MovedWhileOffItReturnsWhereItWasPut) {
    Ground();
    SceneObject* o = Object("Snail", {0, 1});
    Body* body = AddBody(o);
    Box(o, {1, 1});
    Frames(50);
    body->SetSimulated(false);
    MoveTo(o, {5, 1});
    // Frames run while it is off, so the new position also has to outlast steps that the body
    // takes no part in.
    Frames(3);
    body->SetSimulated(true);
    Frames(50);
    EXPECT_NEAR(o->Position2D().x, 5, 1e-3f);
    EXPECT_NEAR(o->Position2D().y, 1, 0.02f) << "it rests on the ground again";
}

// The bat stays in the middle of the zone throughout, so the leave and the second enter come from
// the switch alone.
TEST_F(PhysicsSwitchedOff, TriggerOverlapEndsWhenOffAndBeginsAgainWhenOn) {
    SceneObject* zone = Object("Zone", {0, 0});
    Box(zone, {4, 4}, true);
    auto* rec = zone->Add<Recorder>();
    SceneObject* o = Object("Bat", {0, 0});
    Body* body = AddBody(o, BodyType::Dynamic, 0);
    Circle(o, 0.3f);
    Frames(2);
    ASSERT_EQ(rec->enters, 1);
    body->SetSimulated(false);
    Frames(2);
    EXPECT_EQ(rec->leaves, 1);
    body->SetSimulated(true);
    Frames(2);
    EXPECT_EQ(rec->enters, 2);
}

// The collider is found only while the object is active and the body is simulated. The two states
// are kept apart, so changing one must not reset the other, in whichever order they change.
TEST_F(PhysicsSwitchedOff, StatesOfTheObjectAndTheBodyCombine) {
    // Off before the first step, off while inactive, on while inactive.
    SceneObject* o = Object("Crate", {0, 0});
    Body* body = AddBody(o, BodyType::Dynamic, 0);
    CircleCollider* c = Circle(o, 0.3f);
    body->SetSimulated(false);
    Frames(2);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), nullptr);
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), nullptr) << "still off after a reactivation";
    o->SetActive(false);
    // Switching on while the object is inactive is merely remembered: the collider stays out until
    // the activation, and is then found without a frame having run.
    body->SetSimulated(true);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), nullptr);
    o->SetActive(true);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), c);
    // The same with the body switched off first, so that both states are off together before each
    // is turned back on.
    body->SetSimulated(false);
    o->SetActive(false);
    body->SetSimulated(true);
    o->SetActive(true);
    EXPECT_EQ(physics->OverlapPoint({0, 0}), c);
}

// With its body switched off, the collider is out of the world. Destroying that body must bring it
// back as a static collider with no body attached, instead of leaving it out.
TEST_F(PhysicsSwitchedOff, ItsCollidersStandAloneWhenTheBodyIsRemoved) {
    SceneObject* o = Object("Crate", {0, 3});
    Body* body = AddBody(o);
    BoxCollider* box = Box(o, {1, 1});
    Frames(1);
    body->SetSimulated(false);
    Frames(1);
    world.DestroyComponent(body);
    Frames(2);
    EXPECT_EQ(box->AttachedBody(), nullptr);
    // Asks at the object's present position, since the crate fell a little in the one step before
    // it was switched off.
    EXPECT_EQ(physics->OverlapPoint(o->Position2D()), box);
}

TEST_F(PhysicsSwitchedOff, ManyOffAmongOthersLeaveTheRestStepping) {
    // Taking colliders out while the step walks its list must not skip any.
    Ground();
    std::vector<Body*> bodies;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 20; ++i) {
        // Boxes 0.5 wide stand 1 apart, so neighbours do not touch and each falls or stays on its
        // own.
        SceneObject* o = Object("B" + std::to_string(i), {-9.f + i, 3});
        bodies.push_back(AddBody(o));
        Box(o, {0.5f, 0.5f});
        objects.push_back(o);
    }
    Frames(1);
    // Every second body goes, so a walk that skips the entry after a removed one would miss just
    // those that stay. The odd ones must land at 0.5 + 0.25 = 0.75; the even ones hang near 3,
    // having fallen for a single step.
    for (int i = 0; i < 20; i += 2) bodies[i]->SetSimulated(false);
    Frames(100);
    for (int i = 0; i < 20; ++i) {
        if (i % 2)
            EXPECT_NEAR(objects[i]->Position2D().y, 0.75f, 0.02f) << i;
        else
            EXPECT_GT(objects[i]->Position2D().y, 2.9f) << i;
    }
}

}  // namespace
}  // namespace physics_test
