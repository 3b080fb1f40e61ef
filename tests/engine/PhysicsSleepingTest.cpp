// A resting body that Box2D put to sleep is left alone by the step, yet what
// code writes through the setters still reaches it at the next step.
#include "engine/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// A layer cut off from layer 0 in the test below, so that a crate put on it falls through the
// ground.
constexpr int kGhostLayer = 8;

// One write to a sleeping scene and where the crate must be afterwards. The tolerance applies to x
// and y alike.
struct SleepCase {
    const char* name;
    // Acts on the sleeping crate (and its holder, a plain parent object).
    std::function<void(PhysicsWorldTest&, SceneObject* crate, SceneObject* holder, SceneObject* ground)>
        write;
    Vec2 expected;  // where the crate is 60 frames later
    float tolerance;
};

class PhysicsSleeping : public PhysicsWorldTest, public testing::WithParamInterface<SleepCase> {};

// The crate starts exactly at rest height: the ground's top is at 0.5 and half the crate is 0.5,
// which gives y = 1. It must be asleep before the write, or the case would show nothing about
// waking.
TEST_P(PhysicsSleeping, AWriteThroughTheSettersReachesASleepingBody) {
    auto& project = engine::Project::Get();
    project.collisionMasks[kGhostLayer] &= ~1u;
    project.collisionMasks[0] &= ~(1u << kGhostLayer);
    SceneObject* ground = Ground();
    SceneObject* holder = Object("Holder", {0, 0});
    SceneObject* crate = Object("Crate", {0, 1}, 0, holder);
    Body* body = AddBody(crate);
    Box(crate, {1, 1});
    Frames(100);
    ASSERT_FALSE(body->IsAwake()) << "the crate rests asleep";
    ASSERT_NEAR(crate->Position2D().y, 1, 0.02f);
    // Runs between two steps, so the write has to be picked up by the following step even though
    // the body sleeps.
    GetParam().write(*this, crate, holder, ground);
    Frames(60);
    EXPECT_NEAR(crate->Position2D().x, GetParam().expected.x, GetParam().tolerance);
    EXPECT_NEAR(crate->Position2D().y, GetParam().expected.y, GetParam().tolerance);
}

// Sets the position relative to the parent. The holder stands at the origin, so for the crate this
// equals the world position until the holder is moved.
void Place(SceneObject* o, Vec2 p) {
    o->SetLocalPosition({p.x, p.y, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Writes, PhysicsSleeping,
    testing::Values(SleepCase{"LocalPositionTeleports",
                              [](auto&, auto* crate, auto*, auto*) {
                                  Place(crate, {3, 1});
                              },
                              {3, 1},
                              0.02f},
                    SleepCase{"WorldPositionTeleports",
                              [](auto&, auto* crate, auto*, auto*) {
                                  crate->SetPosition({-4, 1, 0});
                              },
                              {-4, 1},
                              0.02f},
                    SleepCase{"MovedParentCarriesIt",
                              [](auto&, auto*, auto* holder, auto*) {
                                  // Nothing is written to the crate itself; its world position
                                  // changes from (0,1) to (5,1) only through its parent.
                                  Place(holder, {5, 0});
                              },
                              {5, 1},
                              0.02f},
                    SleepCase{"RaisedItFallsBack",
                              [](auto&, auto* crate, auto*, auto*) {
                                  // A mere teleport would leave it hanging at y = 3. Ending at 1
                                  // shows that it was woken as well and fell.
                                  Place(crate, {0, 3});
                              },
                              {0, 1},
                              0.02f},
                    SleepCase{"LayerThatMissesTheGroundDropsIt",
                              [](auto&, auto* crate, auto*, auto*) { crate->SetLayer(kGhostLayer); },
                              {0, -6.3f},
                              0.5f},
                    SleepCase{"GroundTakenAwayDropsIt",
                              [](auto&, auto*, auto*, auto* ground) {
                                  // Only the ground is written to. The crate has to wake because
                                  // its support is gone, and drops about 7.3 in the 60 frames.
                                  Place(ground, {40, 0});
                              },
                              {0, -6.3f},
                              0.5f},
                    SleepCase{"OffsetColliderSettlesLower",
                              [](auto&, auto* crate, auto*, auto*) {
                                  // The box now sits 1 above the body's origin, so its lower edge
                                  // is at y + 0.5 and meets the ground's top at 0.5 when y = 0.
                                  // The word template is needed because crate has a deduced type
                                  // in this generic lambda.
                                  crate->template Get<engine::Collider>()->SetOffset({0, 1});
                              },
                              {0, 0},
                              0.02f},
                    SleepCase{"ScaleGrowsItsCollider",
                              [](auto&, auto* crate, auto*, auto*) {
                                  // Three times as high, the box has a half height of 1.5 and
                                  // rests at 0.5 + 1.5 = 2. It starts out sunk 1 into the ground
                                  // and has to be pushed up.
                                  crate->SetLocalScale({1, 3, 1});
                              },
                              {0, 2},
                              0.1f}),
    [](const testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

// Components write their body every step whether or not anything changed.
class Rewriter : public engine::Behaviour {
public:
    // Must be set before the first step after adding the component, since calling an empty
    // std::function throws.
    std::function<void(Body&)> write;
    void OnPhysicsStep() override {
        if (Body* b = Object()->Get<Body>()) write(*b);
    }
};

// A step that woke the body for each such write would keep it from ever sleeping. Each write gets
// its own ground and crate and is repeated for 60 steps.
TEST_F(PhysicsSleeping, WritesThatChangeNothingLeaveItAsleep) {
    const std::pair<const char*, std::function<void(Body&)>> writes[] = {
        {"its own velocity", [](Body& b) { b.SetVelocity(b.Velocity()); }},
        {"a force of nothing",
         [](Body& b) {
             b.AddForce({0, 0});
         }},
        {"an impulse of nothing",
         [](Body& b) {
             b.AddImpulse({0, 0});
         }},
        {"its own gravity scale", [](Body& b) { b.SetGravityScale(b.gravityScale); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        SceneObject* ground = Ground();
        SceneObject* crate = Object("Crate", {0, 1});
        Body* body = AddBody(crate);
        Box(crate, {1, 1});
        Frames(100);
        ASSERT_FALSE(body->IsAwake());
        crate->Add<Rewriter>()->write = write;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // Checked after every frame, because a body woken briefly could be asleep again by the
            // end.
            ASSERT_FALSE(body->IsAwake()) << "woken at frame " << i;
        }
        world.Destroy(crate);
        world.Destroy(ground);
        // Lets the destroyed pair leave the world before the next round builds its own in the same
        // place.
        Frames(1);
    }
}

TEST_F(PhysicsSleeping, ItStaysWhereTheStepThatPutItToSleepLeftIt) {
    Ground();
    SceneObject* crate = Object("Crate", {0, 1.2f});
    Body* body = AddBody(crate);
    Box(crate, {1, 1});
    int frames = 0;
    // Stops at the very frame in which the body falls asleep, the one whose movement could be
    // missed when positions are copied back. The limit of 300 keeps a body that stays awake from
    // hanging the test.
    for (; body->IsAwake() && frames < 300; ++frames) Frames(1);
    ASSERT_FALSE(body->IsAwake());
    EXPECT_EQ(crate->Position2D(), body->Position()) << "the last move was written back";
    Frames(20);
    EXPECT_EQ(crate->Position2D(), body->Position());
}

}  // namespace
}  // namespace physics_test
