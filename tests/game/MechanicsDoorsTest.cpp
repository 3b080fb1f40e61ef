// Doors and their key, teleport doors, falling stones.
#include <nlohmann/json.hpp>

#include "MechanicsTestWorld.h"
#include "engine/data/Resources.h"
#include "game/mechanics/Door.h"
#include "game/mechanics/MagicDoor.h"
#include "game/mechanics/StoneFall.h"
#include "game/pickups/DoorKey.h"
#include "game/state/UtilsLocal.h"

namespace playertest {
namespace {

// Steps a simulated level frame by frame and reads back what the mechanics change: collider flags,
// animator states, gravity scales and positions. Each fixture builds its scene in SetUp; the door
// fixtures also run frames there so that their components have started. A test then walks the hero
// into an object or calls the handler itself with a prepared contact or collider, and lets the
// clock run to a chosen moment. The flag game::Door::isOpened is static and outlives any single
// door, so door tests that need it raised set it after SetUp, because a starting door clears it.
class DoorTest : public MechanicsWorld {
protected:
    void SetUp() override {
        Ground();
        Hero(0);
        SceneObject* d = WithAnimator(Object("Door", {3, 1}, kGroundLayer));
        d->Add<engine::Body>()->bodyType = engine::BodyType::Static;
        d->Add<engine::BoxCollider>()->size = {1.2f, 2};
        door = d->Add<game::Door>();
        Frames(2);
    }
    bool Blocking() const { return door->Object()->Get<engine::Collider>()->Enabled(); }
    game::Door* door = nullptr;
};

TEST_F(DoorTest, ALockedDoorKeepsBlockingTheHero) {
    WalkRight(2);
    EXPECT_GT(hero->Position().x, 1.5f);
    // The door is 1.2 wide and centred at x = 3, so its near face is at 2.4. The hero must stop
    // before that, while the lower bound of 1.5 shows that he really walked.
    EXPECT_LT(hero->Position().x, 3 - 0.6f);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(State(door->Object()), "Idle");
}

TEST_F(DoorTest, EveryDoorLocksTheLevelAgainWhenItStarts) {
    game::Door::isOpened = true;
    // The first door already started in SetUp, so the reset seen here comes from the newcomer.
    Object("Second door", {20, 1})->Add<game::Door>();
    Frames(1);
    EXPECT_FALSE(game::Door::isOpened);
}

TEST_F(DoorTest, TheKeyOpensTheDoorHalfASecondAfterTheHeroWalksIntoIt) {
    // The key lies between the hero at 0 and the door at 3, so a single walk to the right meets
    // the key first.
    SceneObject* key = TriggerBox("DoorKey", {1.5f, 0.8f}, {0.6f, 0.6f});
    key->Add<game::DoorKey>();
    world.ActivateTree(key, nullptr);
    WalkRight(3);
    EXPECT_TRUE(game::Door::isOpened);
    EXPECT_FALSE(key->ActiveSelf());
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(State(door->Object()), "Open");
    EXPECT_GT(hero->Position().x, 6);
}

TEST_F(DoorTest, TwoTouchesWithinHalfASecondOpenItOnceTheFirstDelayIsOver) {
    game::Door::isOpened = true;
    Mark();
    door->OnBodyHit(HitBy(hero));
    RunTo(0.3);
    door->OnBodyHit(HitBy(hero));
    // The touch at 0 is due at 0.5; the one at 0.3 would be due at 0.8 if it restarted the delay.
    // Blocking at 0.46 and open at 0.54 ties the opening to the first touch, two frames either
    // side.
    RunTo(0.46);
    EXPECT_TRUE(Blocking());
    RunTo(0.54);
    EXPECT_FALSE(Blocking());
    RunTo(2);
    EXPECT_FALSE(Blocking());  // nothing closes it
}

TEST_F(DoorTest, OnlyThePlayerOpensIt) {
    game::Door::isOpened = true;
    SceneObject* other = Object("Crate", {10, 10});
    other->Add<engine::BoxCollider>();
    door->OnBodyHit(HitBy(other));
    // A full second outlasts the half-second delay, so a late opening would be caught too.
    Seconds(1);
    EXPECT_TRUE(Blocking());
}

class MagicDoorTest : public MechanicsWorld {
protected:
    void SetUp() override {
        Ground();
        Hero(0);
        const std::pair<const char*, float> doors[] = {
            {"Door1", 10}, {"Door2", 20}, {"Door3", 30}, {"Door4", 40}};
        for (auto [name, x] : doors) teleports.push_back(Object(name, {x, 1})->Add<game::MagicDoor>());
        Frames(1);
    }
    std::vector<game::MagicDoor*> teleports;
};

TEST_F(MagicDoorTest, EachDoorPutsTheHeroBesideItsPartner) {
    struct Case {
        int door;
        float x;
    };
    // Door1 and Door3 lead forward, 2 units right; Door2 and Door4 back, 1 unit left.
    for (Case c : {Case{0, 22}, Case{1, 9}, Case{2, 42}, Case{3, 29}}) {
        SCOPED_TRACE(teleports[size_t(c.door)]->Object()->name);
        // Starting again from x = 0 keeps one case's landing spot from passing for the next one's.
        Place({0, kHeroStandY});
        teleports[size_t(c.door)]->OnTriggerEntered(*hero->Get<engine::Collider>());
        EXPECT_FLOAT_EQ(hero->Position().x, c.x);
        EXPECT_FLOAT_EQ(hero->Position().y, 1);
    }
}

TEST_F(MagicDoorTest, OthersAndUnpairedDoorsMoveNobody) {
    engine::Collider* stranger = Toucher("Enemy");
    teleports[0]->OnTriggerEntered(*stranger);
    EXPECT_FLOAT_EQ(stranger->Object()->Position().x, 100);
    EXPECT_FLOAT_EQ(hero->Position().x, 0);
    auto* lone = Object("Door5", {50, 1})->Add<game::MagicDoor>();
    Frames(1);
    lone->OnTriggerEntered(*hero->Get<engine::Collider>());
    EXPECT_FLOAT_EQ(hero->Position().x, 0);
    // Door1 outlives its partner here. The frame lets the removal take effect, and the hero must
    // then stay at 0.
    world.Destroy(world.FindByName("Door2"));
    Frames(1);
    teleports[0]->OnTriggerEntered(*hero->Get<engine::Collider>());
    EXPECT_FLOAT_EQ(hero->Position().x, 0);
}

TEST_F(MagicDoorTest, WalkingInLandsOutsideThePartnersTrigger) {
    for (auto* t : teleports) {
        auto* box = t->Object()->Add<engine::BoxCollider>();
        // Door2's trigger ends at 20 + 0.4 = 20.4, and the landing at 22 clears it. A landing
        // inside would enter Door2 and send the hero back to 9.
        box->size = {0.8f, 2};
        box->isTrigger = true;
    }
    WalkRight(2.5f);  // through Door1, then on past Door2
    EXPECT_GT(hero->Position().x, 22);
    EXPECT_LT(hero->Position().x, 30);
}

class StoneFallTest : public MechanicsWorld {
protected:
    void SetUp() override {
        Ground();
        engine::Resources::AddTemplate("TestDust", {{"name", "Dust"}});
        pool = engine::Pools::Create(game::UtilsLocal::nameParticles);
    }
    // The stone is built detached and activated last, so distance and smokeEffect are in place
    // before it starts. Its gravity scale begins at 0; a later value of 3 is how the tests see
    // that it was released.
    game::StoneFall* Stone(float x, float distance = 5) {
        SceneObject* o = world.CreateDetached("Stone");
        o->localPosition = {x, 8, 0};
        o->Add<engine::Body>()->gravityScale = 0;
        auto* c = o->Add<engine::CircleCollider>();
        c->radius = 0.5f;
        c->isTrigger = true;
        auto* s = o->Add<game::StoneFall>();
        s->distance = distance;
        s->smokeEffect = engine::TemplateRef{"TestDust"};
        world.ActivateTree(o, nullptr);
        return s;
    }
    static float Gravity(game::StoneFall* s) { return s->Object()->Get<engine::Body>()->gravityScale; }
    engine::ObjectPool* pool = nullptr;
};

TEST_F(StoneFallTest, TheDistanceRuleIsOneSided) {
    // The limit is 10 - 5 = 5 and is exclusive: a hero at exactly 5 leaves the stone hanging, one
    // at 5.1 brings it down.
    struct Case {
        float heroX;
        bool falls;
    };
    // The stone stands at 10 with distance 5.
    for (Case c : {Case{4, false}, Case{5, false}, Case{5.1f, true}, Case{9, true}, Case{14, true}}) {
        SCOPED_TRACE(c.heroX);
        Hero(c.heroX);
        hero->Get<engine::Body>()->SetGravityScale(0);
        game::StoneFall* s = Stone(10);
        Mark();
        // The pool is shared by all cases, so dust is counted against the number present when the
        // case began.
        size_t spawned = pool->SpawnedCount();
        RunTo(0.96);
        EXPECT_EQ(Gravity(s), 0);
        RunTo(1.04);  // the first check
        EXPECT_EQ(pool->SpawnedCount(), spawned + (c.falls ? 1 : 0));
        // Dust comes at about 1 s and the release about 0.3 s later, so gravity must still be 0 at
        // 1.26 and 3 by 1.34.
        RunTo(1.26);
        EXPECT_EQ(Gravity(s), 0);
        RunTo(1.34);
        EXPECT_EQ(Gravity(s), c.falls ? 3 : 0);
        world.Destroy(s->Object());
        world.Destroy(hero);
        Frames(1);
    }
}

TEST_F(StoneFallTest, DustRisesAboveTheStoneAndItFallsOnce) {
    Hero(12);
    game::StoneFall* s = Stone(10);
    s->Object()->localPosition.z = 2;
    Mark();
    RunTo(1.04);
    ASSERT_EQ(pool->SpawnedCount(), 1u);
    SceneObject* dust = nullptr;
    for (SceneObject* c : pool->Object()->Children())
        if (c->ActiveSelf() && c->name == "Dust") dust = c;
    ASSERT_NE(dust, nullptr);
    EXPECT_NEAR(dust->Position().x, 10, 1e-4);
    // The stone hangs at y = 8 and the dust appears 0.6 above it.
    EXPECT_NEAR(dust->Position().y, 8.6, 1e-4);
    EXPECT_NEAR(dust->Position().z, 2, 1e-4);
    EXPECT_NEAR(dust->localRotation.x, -90, 1e-4);
    EXPECT_NEAR(dust->localRotation.y, 0, 1e-4);
    EXPECT_NEAR(dust->localRotation.z, 0, 1e-4);
    RunTo(3.1);  // later checks find it falling
    EXPECT_EQ(pool->SpawnedCount(), 1u);
    EXPECT_EQ(Gravity(s), 3);
}

TEST_F(StoneFallTest, OnlyGroundStopsAStone) {
    Hero(12);
    SceneObject* ledge = Object("Ledge", {10, 5}, kGroundLayer);
    ledge->Add<engine::BoxCollider>()->size = {3, 1};  // untagged
    game::StoneFall* s = Stone(10);
    // Four seconds cover the 1.3 s before the release as well as the drop from y = 8.
    Seconds(4);
    auto* body = s->Object()->Get<engine::Body>();
    EXPECT_EQ(body->GetBodyType(), engine::BodyType::Kinematic);
    EXPECT_FALSE(s->Object()->Get<engine::Collider>()->Enabled());
    EXPECT_LT(s->Object()->Position().y, 1);  // through the ledge, onto the ground
    float y = s->Object()->Position().y;
    Seconds(1);
    EXPECT_FLOAT_EQ(s->Object()->Position().y, y);
}

TEST_F(StoneFallTest, WithoutAHeroNothingFalls) {
    game::StoneFall* s = Stone(10);
    // Well past 1.3 s, when a stone with a hero in range would have been released.
    Seconds(3);
    EXPECT_EQ(Gravity(s), 0);
}

}  // namespace
}  // namespace playertest
