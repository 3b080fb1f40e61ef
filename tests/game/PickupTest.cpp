// Coins, the magnet and the sword, star and shield pickups.
#include "PlayerTestWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/pool/ObjectPool.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinManagers.h"
#include "game/pickups/ItemManager.h"
#include "game/pickups/MargnetItem.h"
#include "game/pickups/ShieldItem.h"
#include "game/pickups/StarItem.h"
#include "game/pickups/SwordItem.h"
#include "game/state/UtilsLocal.h"
#include "kit/managers/GameManager.h"

namespace playertest {
namespace {

// Runs pickups against a hero who has no gravity, so he stays where a test puts him. Item builds a
// pickup as a trigger in the coin layer, Place moves the hero onto it, and the outcome is read
// from the manager's points, the recorded item events and the pickup's active flag. The magnet
// state is a static flag, so a test can also raise or drop it directly, without any magnet in the
// world.
class PickupTest : public PlayerWorld {
protected:
    void SetUp() override {
        Ground();
        gm = Object("GameManager", {})->Add<kit::GameManager>();
        Hero(0);
        hero->Get<engine::Body>()->SetGravityScale(0);  // distances stay exact
        Frames(1);
    }
    template <class T>
    T* Item(const std::string& name, Vec2 pos) {
        // Created detached so that position, layer, trigger and component are all in place before
        // ActivateTree brings the object into the world.
        SceneObject* o = world.CreateDetached(name);
        o->localPosition = {pos.x, pos.y, 0};
        o->layer = kCoinLayer;
        auto* c = o->Add<engine::CircleCollider>();
        c->radius = 0.3f;
        c->isTrigger = true;
        T* item = o->Add<T>();
        world.ActivateTree(o, nullptr);
        return item;
    }
    float Dist(const SceneObject* o) const {
        Vec3 d = o->Position() - hero->Position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    int ItemEvents(game::ItemsType t) const {
        int n = 0;
        // Adds up NumberItems instead of counting events, so one event carrying two items gives 2,
        // just as two events of one item do.
        for (auto& e : events.items) n += e.itemsType == t ? e.NumberItems : 0;
        return n;
    }
    kit::GameManager* gm = nullptr;
};

// A still "Player" at the origin, so that distances are exact.
class MagnetReachTest : public PlayerWorld {
protected:
    template <class T>
    T* At(const std::string& name, Vec2 pos) {
        T* item = Object(name, pos)->Add<T>();
        return item;
    }
};

// The reach includes its edge: coin and sword at exactly 6 units are pulled, the coin at 6.5 is
// not. Star and shield lie about 4.24 units away, well within reach, and still stay, so the magnet
// leaves those two kinds alone.
TEST_F(MagnetReachTest, MagnetPullsWithinSixUnitsOnly) {
    Object("Player", {0, 0})->tag = "Player";
    game::Coin* near = At<game::Coin>("Near", {6, 0});
    game::Coin* far = At<game::Coin>("Far", {-6.5f, 0});
    game::SwordItem* sword = At<game::SwordItem>("Sword", {0, 6});
    game::StarItem* star = At<game::StarItem>("Star", {3, 3});
    game::ShieldItem* shield = At<game::ShieldItem>("Shield", {-3, 3});
    Frames(1);
    game::MargnetItem::isHit = true;
    Frames(1);
    // One step of pull at 10 units per second, straight towards the hero at the origin.
    EXPECT_NEAR(near->Object()->Position().x, 6 - 10 * kStep, 1e-5f);
    EXPECT_NEAR(sword->Object()->Position().y, 6 - 10 * kStep, 1e-5f);
    EXPECT_FLOAT_EQ(far->Object()->Position().x, -6.5f);
    EXPECT_EQ(star->Object()->Position(), (Vec3{3, 3, 0}));
    EXPECT_EQ(shield->Object()->Position(), (Vec3{-3, 3, 0}));
}

// At 1 unit the coin is far inside the magnet's reach, so only the lowered flag keeps it still for
// 30 frames.
TEST_F(PickupTest, WithTheMagnetOffCoinsStayPut) {
    Vec3 h = hero->Position();
    game::Coin* coin = Item<game::Coin>("Coin", {h.x + 1, h.y});
    Frames(30);
    EXPECT_FLOAT_EQ(coin->Object()->Position().x, h.x + 1);
}

TEST_F(PickupTest, ThePullNeverOvershoots) {
    Vec3 h = hero->Position();
    game::Coin* coin = Item<game::Coin>("Coin", {h.x + 0.05f, h.y});
    coin->Object()->Get<engine::CircleCollider>()->SetEnabled(false);  // seen, not picked
    Frames(1);
    game::MargnetItem::isHit = true;
    // At 10 units per second a 1/60 s frame could cover about 0.167 units, over three times the
    // 0.05 gap. The step has to be cut to the remaining distance for the exact comparison to hold.
    world.Frame(1.f / 60);
    EXPECT_EQ(coin->Object()->Position(), hero->Position());
}

TEST_F(PickupTest, MagnetLastsTwentySecondsAndASecondOneDoesNotExtendIt) {
    auto* items = Object("ItemManager", {})->Add<game::ItemManager>();
    game::MargnetItem* first = Item<game::MargnetItem>("Magnet", {3, kHeroStandY});
    game::MargnetItem* second = Item<game::MargnetItem>("Magnet2", {6, kHeroStandY});
    Frames(1);
    EXPECT_FALSE(game::MargnetItem::isHit);  // a magnet made switches any magnet off
    Place({3, kHeroStandY});
    ASSERT_TRUE(game::MargnetItem::isHit);
    EXPECT_FALSE(first->Object()->ActiveSelf());
    Seconds(10);
    Place({6, kHeroStandY});
    EXPECT_FALSE(second->Object()->ActiveSelf());
    // About 19.8 s after the first pickup the magnet still works, and 0.3 s later it is off. Had
    // the second one restarted the count, it would have run on to about 30 s.
    Seconds(9.8f);
    EXPECT_TRUE(game::MargnetItem::isHit);
    Seconds(0.3f);
    EXPECT_FALSE(game::MargnetItem::isHit);
    // The clock goes back to zero when the time runs out, so the next magnet starts from a full
    // count.
    EXPECT_FLOAT_EQ(items->time, 0);
}

TEST_F(PickupTest, AMagnetCancelledAtFifteenSecondsLeavesFiveForTheNext) {
    auto* items = Object("ItemManager", {})->Add<game::ItemManager>();
    game::MargnetItem::isHit = true;
    Seconds(15);
    game::MargnetItem::isHit = false;  // what the revive dialog does
    Seconds(3);
    // The clock stands still while the flag is down: the 3 s pause adds nothing to the 15 s
    // already counted. After that, 15 + 4.9 = 19.9 s is still on and 20.1 s is off.
    EXPECT_NEAR(items->time, 15, 0.05f);
    game::MargnetItem::isHit = true;
    Seconds(4.9f);
    EXPECT_TRUE(game::MargnetItem::isHit);
    Seconds(0.2f);
    EXPECT_FALSE(game::MargnetItem::isHit);
}

TEST_F(PickupTest, PickupsCountOnce) {
    game::Coin* coin = Item<game::Coin>("Coin", {2, kHeroStandY});
    game::SwordItem* sword = Item<game::SwordItem>("Sword", {4, kHeroStandY});
    game::StarItem* star = Item<game::StarItem>("Star", {6, kHeroStandY});
    game::ShieldItem* shield = Item<game::ShieldItem>("Shield", {8, kHeroStandY});
    Frames(1);
    // Passes over all four, goes back to 0 and passes again, so a pickup that could be taken twice
    // would show in the counts below.
    for (float x : {2.f, 4.f, 6.f, 8.f, 0.f, 2.f, 4.f, 6.f, 8.f}) Place({x, kHeroStandY});
    EXPECT_EQ(gm->points, 1);
    EXPECT_EQ(ItemEvents(game::ItemsType::Sword), 1);
    EXPECT_EQ(ItemEvents(game::ItemsType::Star), 1);
    EXPECT_EQ(events.items.size(), 2u);  // nothing for the shield
    for (kit::Pickup* p : std::initializer_list<kit::Pickup*>{coin, sword, star, shield})
        EXPECT_FALSE(p->Object()->ActiveSelf()) << p->Object()->name;
}

TEST_F(PickupTest, CoinManagersCoinGoesAndLeavesAPooledSparkle) {
    // The pool has to exist under this name, since the last check looks it up and reads its count
    // without a null test.
    engine::Pools::Create(game::UtilsLocal::nameParticles);
    SceneObject* o = world.CreateDetached("Coin");
    o->localPosition = {2, kHeroStandY, 0};
    auto* c = o->Add<engine::CircleCollider>();
    c->isTrigger = true;
    c->radius = 0.3f;
    o->Add<game::CoinManagers>()->effectCoins = engine::TemplateRef{"TestEffect"};
    // The Ref turns false once the object is destroyed, while the plain pointer o must not be used
    // after the hero has touched the coin.
    engine::Ref<SceneObject> coin(o);
    world.ActivateTree(o, nullptr);
    Frames(1);
    // The test set neither tag nor layer, so both come from CoinManagers.
    EXPECT_EQ(o->tag, "Item");
    EXPECT_EQ(o->layer, kCoinLayer);
    Place({2, kHeroStandY});
    Frames(1);
    EXPECT_FALSE(coin);
    EXPECT_EQ(engine::Pools::Find(game::UtilsLocal::nameParticles)->SpawnedCount(), 1u);
}

// The shipped coin: the pickup first (points, magnet), the coin manager for
// its tag and layer; the first to hear the hero takes the coin away.
TEST_F(PickupTest, CoinWithBothPartsScoresOnce) {
    SceneObject* o = world.CreateDetached("Coin");
    o->localPosition = {2, kHeroStandY, 0};
    auto* c = o->Add<engine::CircleCollider>();
    c->isTrigger = true;
    c->radius = 0.3f;
    // Five points instead of the single point a coin gives by default: a total of 5 means one
    // award, 10 would mean two.
    o->Add<game::Coin>()->PointsToAdd = 5;
    o->Add<game::CoinManagers>();
    world.ActivateTree(o, nullptr);
    Frames(1);
    EXPECT_EQ(o->tag, "Item");
    Place({2, kHeroStandY});
    Place({0, kHeroStandY});
    Place({2, kHeroStandY});
    EXPECT_EQ(gm->points, 5);
    // Coin only switches its object off, so o can still be read here; CoinManagers acting on its
    // own destroys the object instead.
    EXPECT_FALSE(o->ActiveSelf());
}

}  // namespace
}  // namespace playertest
