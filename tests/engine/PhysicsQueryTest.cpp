#include <algorithm>

#include "engine/PhysicsTestWorld.h"

namespace physics_test {
namespace {

constexpr int kGround = 9, kCoins = 11, kEnemy = 12;
constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}

class PhysicsQuery : public PhysicsWorldTest {
protected:
    PhysicsQuery() {
        Ground({0, 0}, {2, 2}, kGround);  // spans -1..1
        Circle(Object("Coin", {5, 0}, kCoins), 0.5f, true);
        Box(Object("Wall", {-5, 0}, kEnemy), {1, 4});  // face at x = -5.5
    }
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

TEST_P(PhysicsOverlap, RespectsMasksAndTriggers) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Name(Physics::OverlapCircle(c.center, c.radius, c.mask, c.hitTriggers)), c.expected);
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
    for (Collider* c : Physics::OverlapCircleAll({0, 0}, 5, Physics::kAllLayers)) names.push_back(Name(c));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Ground", "Wall"}));
    EXPECT_EQ(Physics::OverlapCircleAll({0, 0}, 5, Mask(kEnemy) | Mask(kCoins), false).size(), 1u);
    EXPECT_EQ(Name(Physics::OverlapBox({-5, 2.2f}, {0.5f, 0.5f}, 45, Mask(kEnemy))), "Wall");
}

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    uint32_t mask;
    bool hitTriggers;
    const char* expected;
    float expectedDistance;
    Vec2 expectedNormal;
};

class PhysicsRay : public PhysicsQuery, public testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRay, FindsTheNearestMatch) {
    const RayCase& c = GetParam();
    engine::RaycastHit hit = Physics::Raycast(c.origin, c.direction, c.distance, c.mask, c.hitTriggers);
    EXPECT_EQ(Name(hit.collider), c.expected);
    EXPECT_EQ(hit.hit, std::string(c.expected) != "none");
    if (!hit) return;
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-4f);
    Vec2 along = c.origin + c.direction.Normalized() * hit.distance;
    EXPECT_NEAR(hit.point.x, along.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, along.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRay,
    testing::Values(
        RayCase{"NearestOfAll", {-10, 0}, {1, 0}, 20, Physics::kAllLayers, true, "Wall", 4.5f, {-1, 0}},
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
        RayCase{"TooShort", {-10, 0}, {1, 0}, 4, Physics::kAllLayers, true, "none", 0, {}},
        RayCase{"Downwards", {0.5f, 10}, {0, -1}, 20, Mask(kGround), true, "Ground", 9, {0, 1}},
        RayCase{"StartsInside", {0.5f, 0.5f}, {1, 0}, 5, Mask(kGround), true, "Ground", 0, {-1, 0}},
        RayCase{"NoDirection", {-10, 0}, {0, 0}, 20, Physics::kAllLayers, true, "none", 0, {}},
        RayCase{"NothingOnMask", {-10, 0}, {1, 0}, 20, Mask(3), true, "none", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQuery, SeesCollidersMadeThisFrame) {
    SceneObject* late = Object("Late", {20, 0}, kEnemy);
    Box(late, {1, 1});
    EXPECT_EQ(Name(Physics::OverlapPoint({20, 0})), "Late");
    late->layer = kCoins;  // queries go by the object's layer at once
    EXPECT_EQ(Name(Physics::OverlapPoint({20, 0}, Mask(kEnemy))), "none");
    EXPECT_EQ(Name(Physics::OverlapPoint({20, 0}, Mask(kCoins))), "Late");
}

TEST(PhysicsWithoutModule, QueriesFindNothing) {
    engine::World world;
    SceneObject* o = world.CreateObject("Lonely");
    o->Add<BoxCollider>();
    o->Add<Body>()->AddForce({1, 1});
    world.Frame(0.02f);
    EXPECT_EQ(Physics::OverlapCircle({0, 0}, 1), nullptr);
    EXPECT_FALSE(Physics::Raycast({-5, 0}, {1, 0}, 10));
    EXPECT_EQ(engine::PhysicsWorld::Get(), nullptr);
}

}  // namespace
}  // namespace physics_test
