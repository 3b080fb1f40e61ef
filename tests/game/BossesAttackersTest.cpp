// The attacking enemies' rhythms: tongue frog, jumping frog, squirrel,
// spiked tortoise, shooting worm, and the worm's raised death effect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "MechanicsTestWorld.h"
#include "engine/anim/SkeletonView.h"
#include "engine/app/Random.h"
#include "engine/data/Resources.h"
#include "game/enemies/CameraVisible.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/FrogAttack.h"
#include "game/enemies/FrogJump.h"
#include "game/enemies/Squirrel.h"
#include "game/enemies/TortoiseThorn.h"
#include "game/enemies/WormGun.h"
#include "kit/character/WalkAbility.h"
#include "kit/health/Health.h"
#include "kit/weapons/Projectile.h"

namespace playertest {
namespace {

class AttackerTest : public MechanicsWorld {
protected:
    AttackerTest() {
        // No gravity and a projectile speed of 0 leave the velocity as the thrower set it, so it
        // can be compared exactly. The 0.5 scale is the base for the bullet scales expected in the
        // worm tests.
        engine::Resources::AddTemplate("TestNut",
                                       {{"name", "Nut"},
                                        {"layer", kBulletLayer},
                                        {"scale", {0.5, 0.5}},
                                        {"components",
                                         {{{"type", "Body"}, {"gravityScale", 0}, {"fixedRotation", true}},
                                          {{"type", "CircleCollider"}, {"radius", 0.1}, {"isTrigger", true}},
                                          {{"type", "Projectile"}, {"speed", 0}}}}});
        // Makes the random draws the same on each run.
        world.GetRandom().Seed(5);
    }
    // Something on the hero's layer for sight rays to meet.
    SceneObject* Target(Vec2 at) {
        SceneObject* o = Object("Player", at, kPlayerLayer);
        o->tag = "Player";
        o->Add<engine::BoxCollider>()->size = {0.6f, 1.4f};
        return o;
    }
    static engine::SkeletonView* Skeleton(SceneObject* o) {
        auto* s = o->Add<engine::SkeletonView>();
        s->skin = "test";
        s->AnimationName("Idle");  // as the scene sets it up
        return s;
    }
    static std::string Anim(SceneObject* o) { return o->Get<engine::SkeletonView>()->animationName; }
    // Counts active bullets only, so one that has gone back to its pool drops out. Shots from
    // earlier cases may still be flying, which is why looping tests compare with a count taken
    // beforehand.
    size_t Shots() const {
        size_t n = 0;
        for (SceneObject* r : world.Roots())
            if (r->name == "Pool Bullet")
                for (SceneObject* c : r->Children())
                    if (c->ActiveSelf()) ++n;
        return n;
    }
    // Takes the last child, active or not. That is the newest shot while the pool grows by
    // appending, or when it holds a single bullet; a reused bullet further up the list would not
    // be found.
    SceneObject* LastShot() const {
        for (SceneObject* r : world.Roots())
            if (r->name == "Pool Bullet" && r->ChildCount() > 0) return r->Child(r->ChildCount() - 1);
        return nullptr;
    }
};

// ---------------------------------------------------------------- tongue frog

TEST_F(AttackerTest, TongueFrogLooksOnlyWhileTheHeroIsWithinTwentyUnits) {
    // At exactly 20 units the frog still looks, fails to see the hero and pulls its tongue in. At
    // 20.5 it no longer looks at all, so the attack begun at 2 units simply stays on.
    struct Case {
        float heroAt;  // left of the frog
        bool tongueAfter;
        const char* anim;
    } cases[] = {{20, false, "Idle"}, {20.5f, true, "Attack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroAt);
        SceneObject* hero = Target({-2, 0});
        SceneObject* frog = Object("Frog", {0, 0}, kEnemyLayer);
        Skeleton(frog);
        frog->Add<game::CameraVisible>();
        SceneObject* tongue = Object("Tongue", {-0.7f, 0}, kEnemyLayer, frog);
        // Hidden at first, so finding it active later proves the frog saw the hero.
        tongue->SetActive(false);
        auto* attack = frog->Add<game::FrogAttack>();
        // The field is a bit mask, so the layer number has to be shifted into place.
        attack->MoveOnSightLayer.value = 1u << kPlayerLayer;
        Frames(2);
        EXPECT_TRUE(tongue->ActiveSelf());
        EXPECT_EQ(Anim(frog), "Attack");
        hero->SetPosition({-c.heroAt, 0, 0});
        Frames(3);
        EXPECT_EQ(tongue->ActiveSelf(), c.tongueAfter);
        EXPECT_EQ(Anim(frog), c.anim);
        // Both go, and a frame passes, so that the next case does not meet this hero or frog.
        world.Destroy(hero);
        world.Destroy(frog);
        Frames(1);
    }
}

TEST_F(AttackerTest, TongueFrogLooksLeftWhicheverWayItFaces) {
    Target({3, 0});  // to its right: unseen even when mirrored
    SceneObject* frog = Object("Frog", {0, 0}, kEnemyLayer);
    // Mirroring moves the tongue to world x 0.7, on the hero's side. A look that followed the
    // facing would find him at 3.
    frog->localScale.x = -1;
    Skeleton(frog);
    SceneObject* tongue = Object("Tongue", {-0.7f, 0}, kEnemyLayer, frog);
    frog->Add<game::FrogAttack>()->MoveOnSightLayer.value = 1u << kPlayerLayer;
    Frames(2);
    EXPECT_FALSE(tongue->ActiveSelf());
    EXPECT_EQ(Anim(frog), "Idle");
}

// ---------------------------------------------------------------- jumping frog

class FrogJumpTest : public AttackerTest {
protected:
    // Builds a frog without gravity, so a velocity set by a leap or bounce still reads the same
    // some frames later. Equal wall bounds, as in the default, leave a single possible bounce
    // speed.
    game::FrogJump* Frog(bool leaps, Vec2 wall = {6, 6}, float scale = 1) {
        SceneObject* o = Object("FrogJump", {0, 5}, kEnemyLayer);
        o->localScale.x = scale;
        Skeleton(o);
        auto* body = o->Add<engine::Body>();
        body->gravityScale = 0;
        o->Add<engine::CircleCollider>()->isTrigger = true;
        auto* frog = o->Add<game::FrogJump>();
        frog->isFrogChild = leaps;
        frog->velocityWall = wall;
        return frog;
    }
    static Vec2 Velocity(game::FrogJump* f) { return f->Object()->Get<engine::Body>()->Velocity(); }
};

TEST_F(FrogJumpTest, LeapsEveryTwoPointSixSeconds) {
    game::FrogJump* frog = Frog(true);
    // RunTo counts its seconds from here.
    Mark();
    // The first leap comes at 2.0 s and ends at 2.6 s, and the next comes one 2.6 s cycle later,
    // at 4.6 s. Readings sit about 0.02 s either side of each change to allow for frame steps.
    RunTo(1.98);
    EXPECT_EQ(Velocity(frog).x, 0.f);
    RunTo(2.02);
    EXPECT_EQ(Anim(frog->Object()), "Running");
    EXPECT_NEAR(Velocity(frog).x, -15, 1e-3);
    EXPECT_NEAR(Velocity(frog).y, 20, 1e-3);
    RunTo(2.62);
    EXPECT_EQ(Anim(frog->Object()), "Idle");
    // Clears the first leap's speed, so the -15 read at 4.62 s can only come from a second leap.
    frog->Object()->Get<engine::Body>()->SetVelocity({0, 0});
    RunTo(4.62);
    EXPECT_NEAR(Velocity(frog).x, -15, 1e-3);
}

TEST_F(FrogJumpTest, BouncesOffLevelBoundsAtTheWallSpeed) {
    // A bounce flips the scale and sends the frog the way it now faces. Scale 1 faces left, so the
    // first row turns to -1 and leaves at +6; the second turns from -1 to 1 and leaves at -6.
    struct Case {
        const char* what;
        bool leaps;
        float scale;
        Vec2 wall;
        float newScale;
        Vec2 velocity;
    } cases[] = {{"facing left, leaves to the right", true, 1, {6, 6}, -1, {6, 6}},
                 {"facing right, leaves to the left", true, -1, {6, 6}, 1, {-6, 6}},
                 {"one that never leaps still bounces", false, 1, {6, 6}, -1, {6, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::FrogJump* frog = Frog(c.leaps, c.wall, c.scale);
        Frames(1);
        // The handler is called directly, so no physical overlap is needed; the toucher's name
        // decides whether the frog bounces.
        frog->OnTriggerEntered(*Toucher("LevelBounds"));
        EXPECT_EQ(frog->Object()->localScale.x, c.newScale);
        EXPECT_EQ(frog->Object()->localScale.y, 1.f);
        EXPECT_NEAR(Velocity(frog).x, c.velocity.x, 1e-4);
        EXPECT_NEAR(Velocity(frog).y, c.velocity.y, 1e-4);
    }
}

TEST_F(FrogJumpTest, BounceSpeedsStayWithinTheWallBoundsAndOtherCollidersAreIgnored) {
    game::FrogJump* frog = Frog(false, {4, 9});
    Frames(1);
    // Any other name must change neither facing nor speed.
    frog->OnTriggerEntered(*Toucher("Ground"));
    EXPECT_EQ(frog->Object()->localScale.x, 1.f);
    EXPECT_EQ(Velocity(frog).x, 0.f);
    // Twenty draws sample the range from 4 to 9. One draw sets both axes: with 5 drawn and the
    // scale now -1, the velocity is (5, 5), and on the next bounce x turns negative.
    for (int i = 0; i < 20; ++i) {
        frog->OnTriggerEntered(*Toucher("LevelBounds"));
        float r = Velocity(frog).y;
        EXPECT_GE(r, 4.f);
        EXPECT_LE(r, 9.f);
        EXPECT_NEAR(Velocity(frog).x, -r * frog->Object()->localScale.x, 1e-4);
    }
    Mark();
    RunTo(3);
    EXPECT_NE(Anim(frog->Object()), "Running");
}

// ---------------------------------------------------------------- squirrel

TEST_F(AttackerTest, SquirrelThrowsAtTenUnitsOneSecondAfterItsLook) {
    // The limit of 10 units is inclusive: 10 throws, 10.05 does not. The nut leaves at 8 sideways
    // towards the facing side and 10 upwards, so a scale of -1 turns the -8 into 8.
    struct Case {
        float scale, heroDx;
        bool throws;
        Vec2 velocity;
    } cases[] = {{1, -10, true, {-8, 10}}, {-1, 10, true, {8, 10}}, {1, -10.05f, false, {}}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroDx);
        // Each case plays 100 units further along, out of reach of nuts left by the one before.
        x += 100;
        SceneObject* hero = Target({x + c.heroDx, 0});
        SceneObject* s = Object("Squirrel", {x, 0}, kEnemyLayer);
        s->localScale.x = c.scale;
        Skeleton(s);
        auto* squirrel = s->Add<game::Squirrel>();
        squirrel->bullet = engine::TemplateRef{"TestNut"};
        size_t before = Shots();
        Frames(1);
        Mark();
        // The look falls at 1 s and the nut leaves a second later, at 2 s; each is bracketed by a
        // reading just before and just after.
        RunTo(0.98);
        EXPECT_EQ(Anim(s), "Idle");
        RunTo(1.02);
        EXPECT_EQ(Anim(s), c.throws ? "Attack" : "Idle");
        RunTo(1.98);
        EXPECT_EQ(Shots(), before);
        RunTo(2.02);
        EXPECT_EQ(Shots(), before + (c.throws ? 1 : 0));
        if (c.throws) {
            SceneObject* nut = LastShot();
            ASSERT_NE(nut, nullptr);
            EXPECT_NEAR(nut->Get<engine::Body>()->Velocity().x, c.velocity.x, 1e-3);
            EXPECT_NEAR(nut->Get<engine::Body>()->Velocity().y, c.velocity.y, 1e-3);
            // Half a second after the throw the squirrel has settled into its second idle.
            RunTo(2.52);
            EXPECT_EQ(Anim(s), "Idle2");
        }
        world.Destroy(hero);
        world.Destroy(s);
        Frames(1);
    }
}

TEST_F(AttackerTest, SquirrelWithoutAHeroKeepsLooking) {
    SceneObject* s = Object("Squirrel", {0, 0}, kEnemyLayer);
    Skeleton(s);
    s->Add<game::Squirrel>()->bullet = engine::TemplateRef{"TestNut"};
    Frames(1);
    Mark();
    RunTo(3.5);
    EXPECT_EQ(Anim(s), "Idle");
    // The hero arrives between two looks. The one at 4 s still misses him, so the attack starts
    // with the look at 5 s.
    Target({-5, 0});
    RunTo(4.02);  // this test still used the lookup made before the hero came
    EXPECT_EQ(Anim(s), "Idle");
    RunTo(5.02);
    EXPECT_EQ(Anim(s), "Attack");
}

// ---------------------------------------------------------------- tortoise

TEST_F(AttackerTest, TortoiseHitBoxFollowsItsThreePointOneSecondCycle) {
    SceneObject* t = Object("Tortoise", {0, 0}, kEnemyLayer);
    Skeleton(t);
    auto* box = t->Add<engine::BoxCollider>();
    // The box starts with a size of its own, so the rows before 1.1 s can show that the tortoise
    // has not touched it yet.
    box->size = {1, 1};
    box->offset = {0, 0};
    t->Add<game::TortoiseThorn>();
    Frames(1);
    Mark();
    using T = game::TortoiseThorn;
    // The attack animation starts at 0.6 s, the box grows at 1.1 s and shrinks at 3.1 s. Adding
    // 3.1 gives the second round: 3.7, 4.2 and 6.2. After the first round the box rests at the kIn
    // values and not at the scene's own, which is why 3.72 differs from 0.62.
    struct Case {
        double at;
        const char* anim;
        Vec2 offset, size;
    } cases[] = {{0.5, "Idle", {0, 0}, {1, 1}},
                 {0.62, "Attack", {0, 0}, {1, 1}},
                 {1.08, "Attack", {0, 0}, {1, 1}},
                 {1.12, "Attack", T::kOutOffset, T::kOutSize},
                 {3.08, "Attack", T::kOutOffset, T::kOutSize},
                 {3.12, "Idle", T::kInOffset, T::kInSize},
                 {3.72, "Attack", T::kInOffset, T::kInSize},
                 {4.22, "Attack", T::kOutOffset, T::kOutSize},
                 {6.22, "Idle", T::kInOffset, T::kInSize}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        EXPECT_EQ(Anim(t), c.anim);
        EXPECT_NEAR(box->offset.x, c.offset.x, 1e-6);
        EXPECT_NEAR(box->offset.y, c.offset.y, 1e-6);
        EXPECT_NEAR(box->size.x, c.size.x, 1e-6);
        EXPECT_NEAR(box->size.y, c.size.y, 1e-6);
    }
}

// ---------------------------------------------------------------- worm

class WormTest : public AttackerTest {
protected:
    // A scale of 1 faces left and -1 faces right. The sight distance of 6 covers the targets,
    // which the tests put 3 units away.
    game::WormGun* Worm(float scale, int bullets) {
        SceneObject* o = Object("WormPine", {0, 0}, kEnemyLayer);
        o->localScale.x = scale;
        Skeleton(o);
        walk = o->Add<kit::WalkAbility>();
        auto* worm = o->Add<game::WormGun>();
        worm->bullet = engine::TemplateRef{"TestNut"};
        worm->numberBullet = bullets;
        worm->ViewDistance = 6;
        worm->MoveOnSightLayer.value = 1u << kPlayerLayer;
        return worm;
    }
    // Belongs to the worm made last and goes away with it, so read it before that worm is
    // destroyed.
    kit::WalkAbility* walk = nullptr;
};

TEST_F(WormTest, BurstOfThreeAtZeroPointThreeSecondGapsThenLooksAgain) {
    Target({-3, 0});
    game::WormGun* worm = Worm(1, 3);
    Frames(1);
    Mark();
    // The first look is half a second in; shots follow at +0, +0.3, +0.6.
    struct Case {
        // Shots fall at 0.5, 0.8 and 1.1 s. The 0.3 s gap also follows the last shot, and then
        // comes another half-second look: 1.1 + 0.3 + 0.5 puts the next burst at 1.9 s.
        double at;
        size_t shots;
    } cases[] = {{0.46, 0}, {0.52, 1}, {0.78, 1}, {0.82, 2}, {1.08, 2}, {1.12, 3}, {1.86, 3}, {1.92, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        EXPECT_EQ(Shots(), c.shots);
        if (c.shots > 0) {
            EXPECT_EQ(Anim(worm->Object()), "Attack");
            // The worm has to stand still from the first shot on, also between bursts.
            EXPECT_EQ(walk->movementSpeed, 0.f);
        }
    }
}

TEST_F(WormTest, FacingDecidesTheRayAndTheBulletsSide) {
    // The worm sees only the side it faces, and the bullet takes its side from the same scale: 0.5
    // times -1 gives -0.5 when facing right. With the target behind it, the worm keeps walking at
    // speed 2. With no bullets it still stops and plays the attack. Direction and bullet scale are
    // checked only in rows that fire.
    struct Case {
        const char* what;
        float scale, targetX;
        int bullets;
        size_t shots;
        float dirX, bulletScaleX;
        const char* anim;
        float speed;
    } cases[] = {{"facing left, target left", 1, -3, 3, 1, -1, 0.5f, "Attack", 0},
                 {"facing right, target right", -1, 3, 3, 1, 1, -0.5f, "Attack", 0},
                 {"facing left, target right", 1, 3, 3, 0, 0, 0, "Running", 2},
                 {"no bullets: stops, fires nothing", 1, -3, 0, 0, 0, 0, "Attack", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* target = Target({c.targetX, 0});
        game::WormGun* worm = Worm(c.scale, c.bullets);
        size_t before = Shots();
        Frames(1);
        Mark();
        RunTo(0.52);
        EXPECT_EQ(Shots(), before + c.shots);
        EXPECT_EQ(Anim(worm->Object()), c.anim);
        EXPECT_EQ(walk->movementSpeed, c.speed);
        if (c.shots > 0) {
            SceneObject* shot = LastShot();
            EXPECT_EQ(shot->Get<kit::Projectile>()->direction.x, c.dirX);
            EXPECT_EQ(shot->localScale.x, c.bulletScaleX);
        }
        world.Destroy(target);
        world.Destroy(worm->Object());
        Frames(1);
    }
}

TEST_F(WormTest, PooledBulletScaleDoesNotBuildUpOverReuse) {
    Target({3, 0});
    Worm(-1, 1);
    Frames(1);
    Mark();
    for (int i = 0; i < 4; ++i) {
        // With one bullet per burst a shot comes every 0.8 s (0.3 gap plus 0.5 look): 0.5, 1.3,
        // 2.1 and 2.9 s, each read 0.02 s later.
        RunTo(0.52 + 0.8 * i);
        SceneObject* shot = LastShot();
        ASSERT_NE(shot, nullptr);
        // Multiplying the scale left from the last use by -1 would give +0.5 on the second shot,
        // so it has to be set afresh each time.
        EXPECT_EQ(shot->localScale.x, -0.5f);
        // Sends the bullet back to the pool, so the next shot reuses the same object.
        shot->Get<kit::Projectile>()->Expire();
    }
}

TEST_F(AttackerTest, OnlyAWormPineRaisesItsDeathEffect) {
    engine::Resources::AddTemplate("TestBurst", {{"name", "Burst"}});
    // The whole name counts: WormPine lifts its effect by 2, from y 4 to 6, while Worm leaves it
    // at the enemy's own position.
    struct Case {
        const char* name;
        Vec3 effect;
    } cases[] = {{"WormPine", {3, 6, 0}}, {"Worm", {3, 4, 0}}, {"Snail", {3, 4, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Object(c.name, {3, 4});
        auto* health = o->Add<game::EnemyHealth>();
        // One point of health makes the single hit below fatal.
        health->currentHealth = 1;
        health->deathEffect = engine::TemplateRef{"TestBurst"};
        Frames(1);
        health->Damage(1, nullptr, 0);
        // Looked up with no frame in between, so the effect has to appear within the Damage call
        // itself.
        SceneObject* burst = world.FindByName("Burst");
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->Position(), c.effect);
        // Renamed so that the next case's lookup finds its own burst and not this one.
        burst->name = "Done";
        Frames(1);
    }
}

}  // namespace
}  // namespace playertest
