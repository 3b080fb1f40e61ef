/*
 * Checks point, circle, box and ray queries against a small fixed scene: a solid box, a trigger
 * circle and a solid wall, each on a layer of its own. Most tests turn the collider found into its
 * object's name, so that tables can state the expected result as text, with "none" for a miss. The
 * tables vary position, layer mask and whether triggers count. The remaining tests cover ignored
 * object trees, colliders changed between steps, and a world that has no physics at all.
 */
#include <algorithm>

#include "engine/PhysicsTestWorld.h"

namespace physics_test {
namespace {

constexpr int kGround = 9, kCoins = 11, kEnemy = 12;
// The layer must be from 0 to 31, since a shift by 32 or more is undefined.
constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}

class PhysicsQuery : public PhysicsWorldTest {
protected:
    // No frame is run here, so the table tests also depend on queries seeing colliders that have
    // not been stepped yet.
    PhysicsQuery() {
        Ground({0, 0}, {2, 2}, kGround);  // spans -1..1
        Circle(Object("Coin", {5, 0}, kCoins), 0.5f, true);
        Box(Object("Wall", {-5, 0}, kEnemy), {1, 4});  // face at x = -5.5
    }
    // Maps null to "none", which no object in this scene is called.
    static std::string Name(Collider* c) { return c ? c->Object()->name : "none"; }
};

struct OverlapCase {
    const char* name;
    Vec2 center;
    float radius;
    uint32_t mask;
    bool hitTriggers;
    const char* expected;
};

class PhysicsOverlap : public PhysicsQuery, public testing::WithParamInterface<OverlapCase> {};

// The ground's top is at y = 1. A circle of radius 0.2 at 1.15 reaches down to 0.95 and hits; at
// 1.25 it ends at 1.05 and misses. From (1.2, 1.2) the corner is about 0.28 away, so the circle
// misses although its bounding square touches the box.
TEST_P(PhysicsOverlap, RespectsMasksAndTriggers) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Name(physics->OverlapCircle(c.center, c.radius, c.mask, c.hitTriggers)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsOverlap,
    testing::Values(OverlapCase{"GroundLayer", {0, 0.9f}, 0.2f, Mask(kGround), true, "Ground"},
                    OverlapCase{"CoinLayer", {5, 0}, 0.2f, Mask(kCoins), true, "Coin"},
                    OverlapCase{"TriggersLeftOut", {5, 0}, 0.2f, Mask(kCoins), false, "none"},
                    OverlapCase{"OtherLayerOnly", {5, 0}, 0.2f, Mask(3), true, "none"},
                    OverlapCase{"TouchingTheTop", {0, 1.15f}, 0.2f, Mask(kGround), true, "Ground"},
                    OverlapCase{"JustAboveTheTop", {0, 1.25f}, 0.2f, Mask(kGround), true, "none"},
                    // Inside the box's bounds but off its corner.
                    OverlapCase{"OffTheCorner", {1.2f, 1.2f}, 0.2f, Mask(kGround), true, "none"},
                    OverlapCase{"EmptyMask", {0, 0}, 3, 0, true, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQuery, OverlapAllListsEveryMatch) {
    std::vector<std::string> names;
    std::vector<Collider*> found{nullptr};  // the list is appended to, not replaced
    // The return value counts what this call added, so it is 3 even though the list then holds
    // four entries.
    EXPECT_EQ(physics->OverlapCircleAll({0, 0}, 5, PhysicsWorld::kAllLayers, found), 3u);
    for (Collider* c : found) names.push_back(Name(c));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Ground", "Wall", "none"}));
    found.clear();
    // The coin's layer is in the mask, but leaving triggers out drops it and the wall alone
    // remains.
    EXPECT_EQ(physics->OverlapCircleAll({0, 0}, 5, Mask(kEnemy) | Mask(kCoins), found, false), 1u);
    // Turned by 45 degrees, the box reaches down by half its diagonal, about 0.35, to y = 1.85,
    // which is below the wall's top at 2.
    EXPECT_EQ(Name(physics->OverlapBox({-5, 2.2f}, {0.5f, 0.5f}, 45, Mask(kEnemy))), "Wall");
}

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    uint32_t mask;
    bool hitTriggers;
    const char* expected;
    // Not looked at in rows that expect "none", because the test returns before comparing it.
    float expectedDistance;
    Vec2 expectedNormal;
};

class PhysicsRay : public PhysicsQuery, public testing::WithParamInterface<RayCase> {};

// Distances are in world units whatever the length of the direction: {2, 0} from x = -10 still
// meets the ground at 9. A ray starting inside a collider reports distance 0 and a normal against
// its direction, and a zero direction hits nothing.
TEST_P(PhysicsRay, FindsTheNearestMatch) {
    const RayCase& c = GetParam();
    engine::RaycastHit hit = physics->Raycast(c.origin, c.direction, c.distance, c.mask, c.hitTriggers);
    EXPECT_EQ(Name(hit.collider), c.expected);
    EXPECT_EQ(hit.hit, std::string(c.expected) != "none");
    if (!hit) return;
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-4f);
    // The hit point must lie on the ray at the reported distance, which ties the two results
    // together.
    Vec2 along = c.origin + c.direction.Normalized() * hit.distance;
    EXPECT_NEAR(hit.point.x, along.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, along.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRay,
    testing::Values(
        RayCase{"NearestOfAll", {-10, 0}, {1, 0}, 20, PhysicsWorld::kAllLayers, true, "Wall", 4.5f, {-1, 0}},
        RayCase{"SkipsMaskedOutWall", {-10, 0}, {2, 0}, 20, Mask(kGround), true, "Ground", 9, {-1, 0}},
        RayCase{"TriggerBeforeGround",
                {10, 0},
                {-1, 0},
                20,
                Mask(kGround) | Mask(kCoins),
                true,
                "Coin",
                4.5f,
                {1, 0}},
        RayCase{"TriggersLeftOut",
                {10, 0},
                {-1, 0},
                20,
                Mask(kGround) | Mask(kCoins),
                false,
                "Ground",
                9,
                {1, 0}},
        RayCase{"TooShort", {-10, 0}, {1, 0}, 4, PhysicsWorld::kAllLayers, true, "none", 0, {}},
        RayCase{"Downwards", {0.5f, 10}, {0, -1}, 20, Mask(kGround), true, "Ground", 9, {0, 1}},
        RayCase{"StartsInside", {0.5f, 0.5f}, {1, 0}, 5, Mask(kGround), true, "Ground", 0, {-1, 0}},
        RayCase{"NoDirection", {-10, 0}, {0, 0}, 20, PhysicsWorld::kAllLayers, true, "none", 0, {}},
        RayCase{"NothingOnMask", {-10, 0}, {1, 0}, 20, Mask(3), true, "none", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A character's ground test: its own colliders (on it or below it) and
// switched-off ones never count, whatever order Box2D reports them in.
TEST_F(PhysicsQuery, PassesOverTheIgnoredTreeAndSwitchedOffColliders) {
    SceneObject* hero = Object("Hero", {10, 0}, kEnemy);
    Box(hero, {1, 1});
    // The feet reach from y = -1 to 0, so they overlap the circle probed below, as the plank does.
    // The query must pass over them and go on looking instead of giving up at the first ignored
    // collider.
    Box(Object("Feet", {0, -0.5f}, kEnemy, hero), {1, 1});
    SceneObject* plank = Object("Plank", {10, -1}, kGround);
    Box(plank, {4, 0.2f});
    Frames(1);
    EXPECT_EQ(Name(physics->OverlapCircle({10, -0.9f}, 0.3f, PhysicsWorld::kAllLayers, true, hero)), "Plank");
    // Written straight to the field, so the query has to read the flag itself and not wait for a
    // step to take the collider out.
    plank->Get<Collider>()->enabled = false;  // written, not yet stepped
    EXPECT_EQ(Name(physics->OverlapCircle({10, -0.9f}, 0.3f, PhysicsWorld::kAllLayers, true, hero)), "none");
    EXPECT_EQ(Name(physics->OverlapCircle({10, -0.9f}, 0.3f, Mask(kGround))), "none");
    EXPECT_NE(physics->OverlapCircle({10, -0.9f}, 0.3f), nullptr);  // the hero itself, when not ignored
}

TEST_F(PhysicsQuery, SeesCollidersMadeThisFrame) {
    SceneObject* late = Object("Late", {20, 0}, kEnemy);
    Box(late, {1, 1});
    EXPECT_EQ(Name(physics->OverlapPoint({20, 0})), "Late");
    // A plain field write again, with no setter to pass it on: the mask has to be tested against
    // the layer the object has now.
    late->layer = kCoins;  // queries go by the object's layer at once
    EXPECT_EQ(Name(physics->OverlapPoint({20, 0}, Mask(kEnemy))), "none");
    EXPECT_EQ(Name(physics->OverlapPoint({20, 0}, Mask(kCoins))), "Late");
}

// Bodies and colliders must tolerate a world without physics: adding them, pushing and running a
// frame must all work, and Of then returns null, which callers have to check for.
TEST(PhysicsWithoutModule, BodiesLiveAndTheWorldHasNoQueries) {
    engine::World world;
    SceneObject* o = world.CreateObject("Lonely");
    o->Add<BoxCollider>();
    o->Add<Body>()->AddForce({1, 1});
    world.Frame(0.02f);
    EXPECT_EQ(engine::PhysicsWorld::Of(world), nullptr);
}

}  // namespace
}  // namespace physics_test
