// Breakable boxes, enemies that sleep far from the hero, walkers, fliers,
// path fliers and spiders.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/data/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/LineView.h"
#include "game/enemies/CameraVisible.h"
#include "game/enemies/DistanceManager.h"
#include "game/enemies/EnemyFly.h"
#include "game/enemies/EnemyFlyPath.h"
#include "game/enemies/EnemyWalk.h"
#include "game/enemies/SoundMonsters.h"
#include "game/enemies/SpiderLine.h"
#include "game/pickups/BoxBreak.h"
#include "kit/character/CharacterController.h"
#include "kit/character/WalkAbility.h"
#include "kit/health/ContactDamage.h"
#include "kit/health/Health.h"
#include "kit/weapons/Projectile.h"

namespace playertest {
namespace {

// ---------------------------------------------------------------- boxes

class BoxTest : public PlayerWorld {
protected:
    // The templates are bare named objects, so a drop can be told by its name alone. The fixed
    // seed gives the same random sequence on each run.
    BoxTest() {
        engine::Resources::AddTemplate("DropCoin", {{"name", "DropCoin"}});
        engine::Resources::AddTemplate("DropSword", {{"name", "DropSword"}});
        engine::Resources::AddTemplate("Shards", {{"name", "Shards"}});
        world.GetRandom().Seed(3);
    }
    // The box is built detached and activated last, so its components find their settings in place
    // when they start. Its z of 4 is there for the first test, which expects activation to have
    // moved the box to 0.
    game::BoxBreak* Box(Vec2 at, int hits = 3) {
        SceneObject* o = world.CreateDetached("Box");
        o->localPosition = {at.x, at.y, 4};
        auto* trigger = o->Add<engine::CircleCollider>();
        trigger->radius = 0.7f;
        trigger->isTrigger = true;
        auto* box = o->Add<game::BoxBreak>();
        box->numberOfAllowedHits = hits;
        box->coinItem = engine::TemplateRef{"DropCoin"};
        box->swordItem = engine::TemplateRef{"DropSword"};
        box->breakEffect = engine::TemplateRef{"Shards"};
        box->breakBoxFX.name = "box_break";
        world.ActivateTree(o, nullptr);
        return box;
    }
    // Something that enters the box's trigger once, at `at`.
    void Enter(game::BoxBreak& box, SceneObject* who) { box.OnTriggerEntered(*who->Get<engine::Collider>()); }
    // Enter dereferences the visitor's collider, so whatever is passed to it needs one. This
    // visitor has no Projectile, which is why its height relative to the box matters.
    SceneObject* Character(Vec2 at) {
        SceneObject* o = Object("Walker", at);
        o->Add<engine::BoxCollider>();
        o->Add<kit::CharacterController>();
        return o;
    }
    // The Projectile component is what makes the box count this one from whichever side it comes
    // in the tests.
    SceneObject* Knife(Vec2 at) {
        SceneObject* o = Object("Knife", at);
        o->Add<engine::CircleCollider>()->isTrigger = true;
        o->Add<kit::Projectile>();
        return o;
    }
    // Adds up both kinds of pickup, so one box that dropped a coin and a sword would show as 2.
    int Drops() const {
        int n = 0;
        for (SceneObject* r : world.Roots())
            if (r->name == "DropCoin" || r->name == "DropSword") ++n;
        return n;
    }
};

TEST_F(BoxTest, ItBreaksOnItsLastHitDroppingExactlyOnePickup) {
    game::BoxBreak* box = Box({0, 5});
    EXPECT_EQ(box->Object()->Position().z, 0.f);
    Frames(1);
    // Breaking destroys the box, so its end is watched through a Ref.
    engine::Ref<SceneObject> ref(box->Object());
    SceneObject* below = Character({0, 4});
    Enter(*box, below);
    Enter(*box, below);
    // Two of the three allowed hits are used up by the same character: for characters a repeated
    // entry counts again, unlike for a knife.
    EXPECT_EQ(box->numberOfHitsLeft, 1);
    EXPECT_TRUE(box->hit);
    EXPECT_EQ(Drops(), 0);
    Enter(*box, below);
    // This call still uses `box` after the breaking hit, so it relies on the object lasting until
    // the frame has run.
    Enter(*box, Knife({1, 5}));  // lands in the same step: nothing more
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Drops(), 1);
    ASSERT_FALSE(audio->PlayedEffects().empty());
    EXPECT_EQ(audio->PlayedEffects().back().clip, "box_break");
}

TEST_F(BoxTest, OnlyStrikesFromBelowAndProjectilesCount) {
    // A fresh box allows 3 hits, so 2 left means the entry counted and 3 means it did not. A
    // character must be below the box; being level with it is not enough.
    struct Case {
        const char* what;
        float dy;  // of the one entering, from the box's y
        bool projectile;
        int hitsLeft;
    } cases[] = {{"character below", -1, false, 2},
                 {"character on top", 1, false, 3},
                 {"character level with it", 0, false, 3},
                 {"knife from the side", 0, true, 2},
                 {"knife from above", 1, true, 2}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10;  // apart, so the real triggers meet nothing of the other cases
        game::BoxBreak* box = Box({x, 5});
        Frames(1);
        Enter(*box, c.projectile ? Knife({x + 1, 5 + c.dy}) : Character({x, 5 + c.dy}));
        EXPECT_EQ(box->numberOfHitsLeft, c.hitsLeft);
    }
}

TEST_F(BoxTest, OneKnifeTouchingTheBoxTwiceCountsOnce) {
    game::BoxBreak* box = Box({0, 5});
    Frames(1);
    SceneObject* knife = Knife({1, 5});
    Enter(*box, knife);
    Enter(*box, knife);
    EXPECT_EQ(box->numberOfHitsLeft, 2);
    // Switching the knife off and on again is what makes it a new throw, so the same object may
    // count a second time: 3 hits left become 2, stay at 2, then drop to 1.
    knife->SetActive(false);  // back in its pool and thrown again
    knife->SetActive(true);
    Enter(*box, knife);
    EXPECT_EQ(box->numberOfHitsLeft, 1);
}

// Zero allowed hits means unbreakable, not broken at the first touch.
TEST_F(BoxTest, ABoxWithNoAllowedHitsNeverBreaks) {
    game::BoxBreak* box = Box({0, 5}, 0);
    Frames(1);
    Enter(*box, Knife({1, 5}));
    Frames(1);
    EXPECT_FALSE(box->Broken());
    EXPECT_EQ(Drops(), 0);
}

TEST_F(BoxTest, CoinsAndSwordsDropAboutEquallyOften) {
    int swords = 0;
    const int boxes = 400;
    for (int i = 0; i < boxes; ++i) {
        game::BoxBreak* box = Box({float(i), 5}, 1);
        Frames(1);
        Enter(*box, Knife({float(i), 5}));
    }
    Frames(1);
    for (SceneObject* r : world.Roots())
        if (r->name == "DropSword") ++swords;
    EXPECT_EQ(Drops(), boxes);
    // With even odds, 400 boxes give about 200 swords with a standard deviation of 10. The margin
    // of 40 is four times that, wide enough for an honest draw and narrow enough to catch a
    // lopsided one.
    EXPECT_NEAR(swords, boxes / 2, boxes / 10);
}

// ---------------------------------------------------------------- sleeping

class SleepTest : public PlayerWorld {
protected:
    // The enemies find the hero by the tag, not by the name; the test without a hero just takes
    // the tag away.
    SleepTest() {
        hero = Object("Player", {0, 0});
        hero->tag = "Player";
    }
    // An enemy at `at` with two more behaviours and an animator.
    SceneObject* Enemy(Vec3 at) {
        // Everything is added before activation, so the enemy comes to life complete. One point of
        // health lets a single hit of 1 kill it.
        SceneObject* o = world.CreateDetached("Enemy");
        o->localPosition = at;
        o->Add<engine::Animator>();
        walk = o->Add<kit::WalkAbility>();
        health = o->Add<kit::Health>();
        health->initialHealth = 1;
        visible = o->Add<game::CameraVisible>();
        world.ActivateTree(o, nullptr);
        return o;
    }
    // Only the animator is read from the object passed in; `walk` and `health` belong to the enemy
    // built last. With two enemies in a test, ask the older one for its components directly.
    bool Awake(SceneObject* o) const {
        return walk->Enabled() && health->Enabled() && o->Get<engine::Animator>()->enabled;
    }
    kit::WalkAbility* walk = nullptr;
    kit::Health* health = nullptr;
    game::CameraVisible* visible = nullptr;
};

TEST_F(SleepTest, AnEnemySleepsBeyondThirtyUnitsAndWakesOnTheFirstCheckWithin) {
    // The limit is a distance in all three axes, and exactly 30 still counts as near: (0, 18, 24)
    // is 30 away and stays awake, while z = 24.1 makes it about 30.08 and puts the enemy to sleep.
    struct Case {
        Vec3 at;
        bool awake;
    } cases[] = {{{30, 0, 0}, true}, {{31, 0, 0}, false}, {{0, 18, 24}, true}, {{0, 18, 24.1f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
        SceneObject* e = Enemy(c.at);
        // The checks come once a second, so this is just long enough for the first one.
        Seconds(1.02f);
        EXPECT_EQ(Awake(e), c.awake);
        // The component that does the checking must not switch itself off, or nothing would wake
        // the enemy again.
        EXPECT_TRUE(visible->Enabled());
        EXPECT_NEAR(visible->GetDistance(), std::sqrt(c.at.x * c.at.x + c.at.y * c.at.y + c.at.z * c.at.z),
                    1e-4f);
    }
}

TEST_F(SleepTest, ASleepingEnemyKeepsCheckingAndWakesWhenTheHeroComesNear) {
    SceneObject* e = Enemy({40, 0, 0});
    Seconds(1.02f);
    ASSERT_FALSE(Awake(e));
    Seconds(3);
    EXPECT_FALSE(Awake(e));
    // This brings the distance from 40 down to 28, inside the limit of 30.
    hero->SetPosition({12, 0, 0});
    Seconds(1.02f);
    EXPECT_TRUE(Awake(e));
}

// A sleeping enemy's checks are skipped while nothing changes; moving it is
// a change.
TEST_F(SleepTest, ASleepingEnemyCarriedNearTheHeroWakesAtItsNextCheck) {
    SceneObject* e = Enemy({40, 0, 0});
    Seconds(2.02f);
    ASSERT_FALSE(Awake(e));
    e->SetPosition({10, 0, 0});
    // The last check was at about 2 seconds and the next is due at 3. This stops at 2.92 and the
    // following step at 3.12, one on each side of it.
    Seconds(0.9f);
    EXPECT_FALSE(Awake(e)) << "not before its check";
    Seconds(0.2f);
    EXPECT_TRUE(Awake(e));
}

TEST_F(SleepTest, WhatOtherCodeSwitchesOnWhileAsleepIsSwitchedOffAtTheNextCheck) {
    // `wake` and `on` must agree on the type of the part, because `on` casts it back without
    // checking. The animator has its own test of being on, which reads a plain field, where the
    // behaviours are asked through Enabled().
    struct Case {
        const char* what;
        std::function<engine::Component*(SceneObject*)> wake;  // returns the part to watch
        std::function<bool(engine::Component*)> on;
    };
    auto behaviourOn = [](engine::Component* c) { return static_cast<engine::Behaviour*>(c)->Enabled(); };
    const Case cases[] = {
        {"a behaviour switched on",
         [this](SceneObject*) {
             // `walk` is read when the case runs, not when the table is built, so it is the walker
             // of the enemy made for that case.
             walk->SetEnabled(true);
             return walk;
         },
         behaviourOn},
        {"a behaviour added", [](SceneObject* e) { return e->Add<kit::ContactDamage>(); }, behaviourOn},
        {"the animator switched on",
         [](SceneObject* e) {
             auto* a = e->Get<engine::Animator>();
             a->SetEnabled(true);
             return a;
         },
         [](engine::Component* c) { return static_cast<engine::Animator*>(c)->enabled; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* e = Enemy({40, 0, 0});
        e->Add<engine::Body>();
        Seconds(2.02f);  // asleep, and checked once more with nothing changed
        ASSERT_FALSE(Awake(e));
        engine::Component* part = c.wake(e);
        ASSERT_TRUE(c.on(part));
        // A check falls within this second. It must notice the change although the enemy has not
        // moved and the hero is as far away as before.
        Seconds(1);
        EXPECT_FALSE(c.on(part));
        EXPECT_FALSE(Awake(e));
    }
}

// Bodies are not behaviours: a sleeping enemy keeps its body in the physics,
// so it still falls, and still rests where it landed; what other code did to
// the body is left as it was.
TEST_F(SleepTest, ASleepingEnemysBodyStaysInThePhysics) {
    SceneObject* floor = Object("Floor", {40, -3});
    floor->Add<engine::BoxCollider>()->size = {10, 1};
    SceneObject* falling = Enemy({40, 0, 0});
    auto* body = falling->Add<engine::Body>();
    falling->Add<engine::BoxCollider>();
    // At 20 units this enemy stays awake. Its body was switched off by hand, and the distance
    // checks must not switch it back on.
    SceneObject* parked = Enemy({20, 0, 0});
    auto* off = parked->Add<engine::Body>();
    off->gravityScale = 0;
    Frames(1);
    off->SetSimulated(false);
    Seconds(1.02f);
    // Awake() would read the walker of the enemy built last for both, so here each one is asked
    // for its own.
    ASSERT_FALSE(falling->Get<kit::WalkAbility>()->Enabled());
    ASSERT_TRUE(parked->Get<kit::WalkAbility>()->Enabled());
    EXPECT_TRUE(body->IsSimulated());
    EXPECT_NE(body->B2Body(), nullptr);
    EXPECT_LT(falling->Position().y, -0.5f) << "it fell while its behaviours slept";
    EXPECT_FALSE(off->IsSimulated());
    Seconds(3);
    // The floor is centred at -3 and is 1 high, so its top is at -2.5; half the enemy's height on
    // top of that gives -2.
    EXPECT_NEAR(falling->Position().y, -3 + 0.5f + 0.5f, 0.05f) << "it lies on the floor";
    // This is Box2D's own sleep for bodies at rest, separate from the behaviours being switched
    // off by distance.
    EXPECT_FALSE(body->IsAwake()) << "and Box2D has put it to sleep";
    EXPECT_FALSE(off->IsSimulated());
}

TEST_F(SleepTest, WithoutAHeroNothingIsSwitched) {
    // At 100 units the enemy would be put to sleep if a hero were found.
    hero->tag = "Untagged";
    SceneObject* e = Enemy({100, 0, 0});
    Seconds(2.1f);
    EXPECT_TRUE(Awake(e));
}

TEST_F(SleepTest, DistanceManagerShowsItsDecorationBelowThirtyUnitsInThePlane) {
    // Two differences from the enemies' check: exactly 30 already counts as far, and z is ignored,
    // so (29, 0, 40) is shown although it is more than 49 units away in space.
    struct Case {
        Vec3 at;
        bool shown;
    } cases[] = {{{29, 0, 0}, true}, {{30, 0, 0}, false}, {{29, 0, 40}, true}, {{0, -29.5f, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        SceneObject* o = world.CreateDetached("Fireflies");
        o->localPosition = c.at;
        // The decoration is a separate object, so hiding it does not switch off the manager that
        // has to show it again.
        SceneObject* glow = Object("Glow", {});
        auto* dm = o->Add<game::DistanceManager>();
        dm->particles = glow;
        world.ActivateTree(o, nullptr);
        Seconds(1.02f);
        EXPECT_EQ(glow->ActiveSelf(), c.shown);
    }
}

TEST_F(SleepTest, MonstersCallOnlyWhileAliveActiveAndHeard) {
    // With a start of 0.5 and a loop of 1, calls fall at 0.5, 1.5 and 2.5, which makes 3 in the
    // 2.6 seconds watched. The enemy at 35 is past the sleep limit of 30 but within its hearing
    // distance of 40: being asleep does not silence it.
    struct Case {
        const char* what;
        float x, distance;
        bool dead, inactive;
        size_t calls;
    } cases[] = {{"in range", 5, 6, false, false, 3},
                 {"out of range", 7, 6, false, false, 0},
                 {"dead", 5, 6, true, false, 0},
                 {"distance 0, hero elsewhere", 0.5f, 0, false, false, 0},
                 {"distance 0, hero on it", 0, 0, false, false, 3},
                 {"asleep, within hearing", 35, 40, false, false, 3},
                 {"asleep, out of hearing", 45, 40, false, false, 0},
                 {"its object switched off", 5, 6, false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* e = Enemy({c.x, 0, 0});
        engine::Ref<SceneObject> alive = e;
        auto* calls = e->Add<game::SoundMonsters>();
        calls->timeStart = 0.5f;
        calls->timeLoop = 1;
        calls->distance = c.distance;
        calls->sound.name = "bat_call";
        Frames(1);
        if (c.dead) health->Damage(1, nullptr, 0);
        if (c.inactive) e->SetActive(false);
        // Taken after the kill, so a sound made by dying is not counted as a call. The difference
        // is compared because the count runs on through the cases.
        uint64_t before = audio->PlayedEffectCount();
        Seconds(2.6f);
        EXPECT_EQ(audio->PlayedEffectCount() - before, c.calls);
        if (alive) world.Destroy(e);  // a dead one has removed itself
        Frames(1);
    }
}

TEST_F(SleepTest, ASleepingMonsterIsHeardOnceTheHeroComesWithinHearing) {
    SceneObject* e = Enemy({60, 0, 0});
    auto* calls = e->Add<game::SoundMonsters>();
    calls->timeStart = 0.5f;
    calls->timeLoop = 1;
    calls->distance = 10;
    calls->sound.name = "bat_call";
    Frames(1);
    uint64_t before = audio->PlayedEffectCount();
    Seconds(3.2f);
    ASSERT_FALSE(Awake(e));
    EXPECT_EQ(audio->PlayedEffectCount(), before);
    // The hero is now 5 units away, within the hearing distance of 10. The test stops at about
    // 3.6, after the call at 3.5 but before the distance check at 4, so the monster is heard while
    // its behaviours are still off.
    hero->SetPosition({55, 0, 0});
    Seconds(0.4f);  // its next call, at 3.5 s, comes before the enemy's own check
    EXPECT_EQ(audio->PlayedEffectCount() - before, 1u);
    EXPECT_FALSE(Awake(e));
}

// ---------------------------------------------------------------- movers

class FlyTest : public SleepTest {
protected:
    // The scale is not 1, so a turn that wrote a plain 1 or -1 would show. `other` is a behaviour
    // that EnemyFly does not own, kept to see whether the flier's sleep reaches the components
    // beside it.
    SceneObject* Flier(Vec3 at, float scale = 1.5f) {
        SceneObject* o = world.CreateDetached("Bat");
        o->localPosition = at;
        o->localScale = {scale, scale, 1};
        o->Add<engine::Animator>();
        other = o->Add<kit::Health>();
        fly = o->Add<game::EnemyFly>();
        world.ActivateTree(o, nullptr);
        return o;
    }
    kit::Health* other = nullptr;
    game::EnemyFly* fly = nullptr;
};

TEST_F(FlyTest, AFlierWithinFortyHomesInAtThreeUnitsASecondFacingTheHero) {
    // Exactly 40 away still counts as within range. A positive x scale faces left, as the test
    // with the hero straight below shows, so -1.5 is facing right.
    SceneObject* bat = Flier({-40, 0, 0});
    Seconds(0.12f);
    EXPECT_TRUE(other->Enabled());
    EXPECT_EQ(bat->localScale.x, -1.5f);  // hero to its right
    float x0 = bat->Position().x;
    Seconds(1);
    EXPECT_NEAR(bat->Position().x - x0, 3.f, 0.1f);
}

TEST_F(FlyTest, JustBeyondFortyAFlierSleepsAndStops) {
    SceneObject* bat = Flier({40.5f, 0, 2});
    Seconds(0.12f);
    EXPECT_FALSE(other->Enabled());
    EXPECT_FALSE(bat->Get<engine::Animator>()->enabled);
    // EnemyFly leaves itself on while the parts beside it are off, and the flier stays exactly
    // where it was.
    EXPECT_TRUE(fly->Enabled());
    Seconds(1);
    EXPECT_EQ(bat->Position().x, 40.5f);
}

TEST_F(FlyTest, AFlierRightAboveTheHeroFacesLeftAndNeverOvershoots) {
    SceneObject* bat = Flier({0, 2, 3});
    Seconds(0.12f);
    EXPECT_EQ(bat->localScale.x, 1.5f);
    // The flier starts about 3.61 units away, the root of 4 + 9, and needs some 1.2 seconds at 3
    // units a second. The rest of the time would show any overshoot, so the position must be
    // exactly 0, in z as well.
    Seconds(2);
    EXPECT_EQ(bat->Position().x, 0.f);
    EXPECT_EQ(bat->Position().y, 0.f);
    EXPECT_EQ(bat->Position().z, 0.f);
}

// The approached point, frame by frame, and the turns it must give.
TEST(EnemyFlyPathTest, TurnsOncePerChangeOfTheApproachedFlipPoint) {
    // A turn comes when the approach passes to a listed point and again when it passes on to an
    // unlisted one. With {2} and the points 0, 1, 2, 1, 0, 1, 2, that is on reaching 2, on going
    // back to 1, and on the last 2. With {0} the very first step already counts as such a change.
    struct Case {
        std::vector<int32_t> flips;
        std::vector<int> indices;
        std::vector<bool> turns;
    } cases[] = {
        {{0}, {0, 1, 0, 1}, {true, true, true, true}},
        {{2}, {0, 1, 2, 1, 0, 1, 2}, {false, false, true, true, false, false, true}},
        {{}, {0, 1, 2, 1, 0}, {false, false, false, false, false}},
        {{0}, {0, 0, 0}, {true, false, false}},  // frames spent on the same point
    };
    engine::World world;
    for (const Case& c : cases) {
        SceneObject* o = world.CreateObject("Bee");
        auto* path = o->Add<game::EnemyFlyPath>();
        path->ListFlipPoint = c.flips;
        for (size_t i = 0; i < c.indices.size(); ++i) {
            float before = o->localScale.x;
            // The index is set by hand and FlipEnemy called directly, with no frames run, so the
            // path needs no points and the turns depend on the sequence alone.
            path->currentIndex = c.indices[i];
            path->FlipEnemy();
            EXPECT_EQ(o->localScale.x != before, c.turns[i]) << "step " << i;
        }
    }
}

TEST_F(SleepTest, AWalkerWalksLeftEvenWhenBlockedAndNeverTurns) {
    Ground();
    // The wall's right face is at -0.5 and the walker is 0.8 wide, so it stops with its centre at
    // -0.1. It has just 0.3 units to go and spends most of the three seconds pushing against the
    // wall.
    SceneObject* wall = Object("Wall", {-1, 1}, kGroundLayer);
    wall->Add<engine::BoxCollider>()->size = {1, 2};
    SceneObject* o = world.CreateDetached("Snail");
    o->localPosition = {0.2f, 0.4f, 0};
    o->layer = kEnemyLayer;
    o->Add<engine::Body>()->fixedRotation = true;
    o->Add<engine::BoxCollider>()->size = {0.8f, 0.6f};
    auto* c = o->Add<kit::Character>();
    c->artFacesLeft = true;
    o->Add<kit::CharacterController>()->groundLayerMask = 1 << kGroundLayer;
    auto* w = o->Add<kit::WalkAbility>();
    w->movementSpeed = 1.2f;
    o->Add<game::EnemyWalk>();
    world.ActivateTree(o, nullptr);
    Seconds(3);
    EXPECT_EQ(w->walkInput, -1.f);
    // The art faces left, so a positive scale means it is still turned the way it walks.
    EXPECT_GT(o->localScale.x, 0.f);
    EXPECT_NEAR(o->Position().x, -0.1f, 0.05f);  // against the wall
}

TEST_F(SleepTest, ASleepingWalkerStopsWhereItIs) {
    Ground();
    SceneObject* o = world.CreateDetached("Snail");
    o->localPosition = {40, 0.4f, 0};
    o->Add<engine::Body>()->fixedRotation = true;
    o->Add<engine::BoxCollider>()->size = {0.8f, 0.6f};
    o->Add<kit::Character>()->artFacesLeft = true;
    o->Add<kit::CharacterController>()->groundLayerMask = 1 << kGroundLayer;
    o->Add<kit::WalkAbility>()->movementSpeed = 1.2f;
    o->Add<game::EnemyWalk>();
    o->Add<game::CameraVisible>();
    world.ActivateTree(o, nullptr);
    Seconds(1.1f);
    float x = o->Position().x;
    // Awake it would cover 2.4 units in this time at its speed of 1.2. Sleep must therefore also
    // take away the speed it already had, not just stop new input.
    Seconds(2);
    EXPECT_NEAR(o->Position().x, x, 0.01f);
}

TEST_F(SleepTest, TheSpiderThreadRunsFromWhereItStartedToWhereItIs) {
    SceneObject* o = world.CreateDetached("Spider");
    o->localPosition = {5, 9, 0};
    auto* line = o->Add<engine::LineView>();
    o->Add<game::SpiderLine>();
    world.ActivateTree(o, nullptr);
    // The first frame lets the thread fix its upper end at the starting place before the spider is
    // moved; the second one brings the lower end to the new position.
    Frames(1);
    o->SetPosition({5, 6, 0});
    Frames(1);
    EXPECT_EQ(line->WorldStart(), (Vec2{5, 9}));
    EXPECT_EQ(line->WorldEnd(), (Vec2{5, 6}));
}

}  // namespace
}  // namespace playertest
