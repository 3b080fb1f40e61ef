// Bullets, knife effects, pooled effects and the knife pickup that moves.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "PlayerTestWorld.h"
#include "engine/app/Random.h"
#include "engine/data/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/BulletShot.h"
#include "game/player/DespawnObject.h"
#include "game/player/EffectLifetime.h"
#include "game/player/ParticleManager.h"
#include "game/player/RandomBullet.h"
#include "game/player/SwordHitSomething.h"
#include "kit/weapons/Projectile.h"

namespace playertest {
namespace {

// Runs pooled bullets, their hit effects and the timed knife pickup in a simulated world, then
// checks pool membership and positions after set amounts of game time. The first fixture registers
// string-named templates, creates one pool for bullets and one for effects, and fires bullets at
// tagged boxes. Spawned objects go back to their pools through their own components, so the tests
// advance frames and look at the result. The second fixture wires a mover to three spots and a
// knife, and activates it once its fields are filled.
class BulletTest : public PlayerWorld {
protected:
    BulletTest() {
        // A life of 0.3 seconds lets the spark leave its pool by itself, so a wait of 0.4 seconds
        // is enough to see the pool empty again.
        engine::Resources::AddTemplate(
            "HitSpark",
            {{"name", "HitSpark"}, {"components", {{{"type", "EffectLifetime"}, {"lifeTime", 0.3}}}}});
        // No gravity keeps the shot at the height it was fired from, so a box at the same height
        // is met. The bullet carries both hit components: one shows a spark, the other leaves
        // dust, and the tag of what was hit decides which effect a test looks for.
        engine::Resources::AddTemplate("TestBullet",
                                       {{"name", "Bullet"},
                                        {"tag", "Bullet"},
                                        {"components",
                                         {{{"type", "Body"}, {"gravityScale", 0}, {"fixedRotation", true}},
                                          {{"type", "CircleCollider"}, {"radius", 0.2}, {"isTrigger", true}},
                                          {{"type", "Projectile"}},
                                          {{"type", "BulletShot"}, {"explosion", "HitSpark"}},
                                          {{"type", "SwordHitSomething"}, {"effectHit", "GroundDust"}}}}});
        // The template has no components, so nothing in it times the dust out. Copies can pile up
        // over a test, which is why the tests compare counts.
        engine::Resources::AddTemplate("GroundDust", {{"name", "GroundDust"}});
        bullets = engine::Pools::Create("Bullet");
        // No test spawns into this pool directly. Whatever is counted here was put there by the
        // components under test.
        effects = engine::Pools::Create("Particles");
    }
    // Velocity and facing are separate values and must agree in sign. A speed of 0 counts as
    // facing right, since only a negative vx gives -1.
    SceneObject* Fire(Vec2 at, float vx) {
        SceneObject* b = bullets->Spawn("TestBullet", {at.x, at.y, 0});
        b->Get<engine::Body>()->SetVelocity({vx, 0});
        b->Get<kit::Projectile>()->direction = {vx < 0 ? -1.f : 1.f, 0, 0};
        return b;
    }
    // A solid box standing in the bullet's way.
    SceneObject* Wall(const std::string& tag, Vec2 at, int layer = 0) {
        SceneObject* w = Object("Wall", at, layer);
        // The tag is what sets one box apart from another here; the shape is the same for enemies,
        // ground and things a bullet passes.
        w->tag = tag;
        w->Add<engine::BoxCollider>()->size = {0.5f, 3};
        return w;
    }
    size_t EffectsOut() const { return effects->SpawnedCount(); }
    // Dust is looked for by name among the world's roots, because EffectsOut counts only what the
    // effects pool has handed out.
    size_t DustCopies() const {
        size_t n = 0;
        for (SceneObject* r : world.Roots())
            if (r->name == "GroundDust") ++n;
        return n;
    }

    engine::ObjectPool* bullets = nullptr;
    engine::ObjectPool* effects = nullptr;
};

TEST_F(BulletTest, ABulletThatHitsNothingIsBackInItsPoolAfterTwoSecondsAndGetsAFreshTwoWhenReused) {
    SceneObject* b = Fire({0, 5}, 0);
    Frames(1);
    EXPECT_EQ(b->layer, game::BulletShot::kLayer);
    // Together with the frame before it this stops just short of two seconds, and the next 0.15
    // carries the bullet past them. The pair brackets the lifetime without needing the exact
    // frame.
    Seconds(1.9f);
    EXPECT_TRUE(bullets->IsSpawned(b));
    Seconds(0.15f);
    EXPECT_FALSE(bullets->IsSpawned(b));
    EXPECT_FALSE(b->ActiveSelf());

    SceneObject* again = Fire({0, 5}, 0);
    // The second half proves something only if the pool hands back the same object. A different
    // one could carry no leftover timer.
    ASSERT_EQ(again, b);  // the same object, reused
    Seconds(1.9f);
    EXPECT_TRUE(bullets->IsSpawned(b)) << "the old life's timer must not cut the new one short";
    Seconds(0.15f);
    EXPECT_FALSE(bullets->IsSpawned(b));
    EXPECT_EQ(EffectsOut(), 0u);
}

TEST_F(BulletTest, ABulletHittingAnEnemyShowsOneEffectThereAndIsBackInThePoolOneFrameLater) {
    Wall("Enemy", {2, 5});
    SceneObject* b = Fire({0, 5}, 10);
    int frames = 0;
    // The limit of 50 frames makes a missed hit fail the assertion below instead of looping for
    // ever.
    while (EffectsOut() == 0 && frames < 50) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(EffectsOut(), 1u);
    EXPECT_TRUE(bullets->IsSpawned(b)) << "still where it hit for the frame of the hit";
    SceneObject* spark = effects->Object()->Children().back();
    EXPECT_NEAR(spark->Position().x, b->Position().x, 1e-4f);
    // One more frame separates the hit from the return to the pool. The effect must outlast the
    // bullet, so it is counted again afterwards.
    Frames(1);
    EXPECT_FALSE(bullets->IsSpawned(b));
    EXPECT_EQ(EffectsOut(), 1u);
    Seconds(0.4f);  // the effect's own life returns it to its pool
    EXPECT_EQ(EffectsOut(), 0u);
}

TEST_F(BulletTest, BoundsBulletsAndItemsLetABulletThrough) {
    for (const char* tag : {"Bound", "Bullet", "Item"}) {
        SCOPED_TRACE(tag);
        SceneObject* w = Wall(tag, {2, 5});
        SceneObject* b = Fire({0, 5}, 10);
        // At 10 units a second the bullet covers about 5 units, well past the box at 2. Being
        // beyond 4 shows it was not stopped, and half a second is too short for its two-second
        // life to end.
        Seconds(0.5f);
        EXPECT_TRUE(bullets->IsSpawned(b));
        EXPECT_GT(b->Position().x, 4.f);
        EXPECT_EQ(EffectsOut(), 0u);
        // Both objects are cleared before the next tag, so a leftover box or bullet cannot take
        // part in that pass.
        world.Destroy(w);
        bullets->Despawn(b);
        Frames(1);
    }
}

TEST_F(BulletTest, ABulletDoesNotBurstOnWhoThrewIt) {
    LevelManagers();
    Ground();
    Hero(0);
    Frames(2);
    SceneObject* b = Fire({0.2f, kHeroStandY - 0.3f}, 10);
    // The owner is set before any frame runs, so it is already known when the bullet, starting 0.2
    // units from the hero's centre, first overlaps him.
    b->Get<kit::Projectile>()->owner = hero;
    Seconds(0.3f);
    EXPECT_TRUE(bullets->IsSpawned(b));
    EXPECT_EQ(EffectsOut(), 0u);
}

TEST_F(BulletTest, AKnifeMeetingGroundLeavesItsEffectHalfAUnitAheadTheWayItFlies) {
    // The offset follows the direction of flight: at vx -10 the dust must lie at the bullet's x
    // minus 0.5, at vx 10 at its x plus 0.5.
    struct Case {
        float vx, wallX, expectedOffset;
    } cases[] = {{10, 2, 0.5f}, {-10, -2, -0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        SceneObject* wall = Wall("Ground", {c.wallX, 5});
        SceneObject* b = Fire({0, 5}, c.vx);
        // Dust left by the first case may still be there, so the wait is for one more copy than
        // before, not for the first one.
        size_t before = DustCopies();
        int frames = 0;
        while (DustCopies() == before && frames++ < 50) Frames(1);
        ASSERT_EQ(DustCopies(), before + 1);
        // The newest copy is taken to be the last root, which is why the assertion above must
        // first confirm that exactly one was added.
        SceneObject* dust = world.Roots().back();
        EXPECT_NEAR(dust->Position().x - b->Position().x, c.expectedOffset, 1e-4f);
        EXPECT_NEAR(dust->Position().y, 5.f, 1e-4f);
        world.Destroy(wall);
        Frames(2);
    }
}

TEST_F(BulletTest, DespawnObjectReturnsItsBulletAfterItsDelayEachTimeItIsSpawned) {
    engine::Resources::AddTemplate(
        "Shell", {{"name", "Shell"}, {"components", {{{"type", "DespawnObject"}, {"timeDelay", 0.5}}}}});
    // The second round catches a delay that is armed only once per object. Each life must last
    // past 0.4 seconds and be over by 0.6.
    for (int life = 0; life < 2; ++life) {
        SceneObject* s = bullets->Spawn("Shell", {});
        Seconds(0.4f);
        EXPECT_TRUE(bullets->IsSpawned(s));
        Seconds(0.2f);
        EXPECT_FALSE(bullets->IsSpawned(s));
    }
}

TEST_F(BulletTest, ParticleManagerSpawnsOnlyTheKindsItHasTemplatesFor) {
    engine::Resources::AddTemplate("Water", {{"name", "Water"}});
    engine::Resources::AddTemplate("Dead", {{"name", "Dead"}});
    auto* pm = Object("ParticleManager", {})->Add<game::ParticleManager>();
    // Only the water reference is set at first. The Dead template is registered too, yet its kind
    // must spawn nothing until objParDead points to it.
    pm->objParWater = engine::TemplateRef{"Water"};
    SceneObject* at = Object("At", {3, 4});
    struct Case {
        game::ParticlesType kind;
        size_t more;
    } cases[] = {{game::ParticlesType::parCoins, 0},
                 {game::ParticlesType::parPlayer, 0},
                 {game::ParticlesType::parDead, 0},  // no template set
                 {game::ParticlesType::parWater, 1}};
    for (const Case& c : cases) {
        size_t before = EffectsOut();
        pm->SpawnParticles(c.kind, *at);
        EXPECT_EQ(EffectsOut(), before + c.more) << int(c.kind);
    }
    EXPECT_NEAR(effects->Object()->Children().back()->Position().x, 3.f, 1e-5f);
    pm->objParDead = engine::TemplateRef{"Dead"};
    pm->SpawnParticles(game::ParticlesType::parDead, *at);
    // The water effect is still out, as its template has nothing to end it, so the death effect
    // makes two.
    EXPECT_EQ(EffectsOut(), 2u);
}

class RandomBulletTest : public PlayerWorld {
protected:
    RandomBulletTest() {
        knife = Object("KnifePickup", {0, 0});
        for (float x : {10.f, 20.f, 30.f}) spots.push_back(Object("Spot", {x, 2}));
        // The holder is built detached so that the knife and the spot list are in place before
        // activation starts the component.
        holder = world.CreateDetached("KnifeSpots");
        mover = holder->Add<game::RandomBullet>();
        mover->knife = knife;
        for (SceneObject* s : spots) mover->listPostPickKnife.emplace_back(s);
        world.ActivateTree(holder, nullptr);
        // A fixed seed makes the draws the same on each run, so the chance test cannot fail now
        // and then by luck.
        world.GetRandom().Seed(5);
    }
    SceneObject* knife = nullptr;
    std::vector<SceneObject*> spots;
    SceneObject* holder = nullptr;
    game::RandomBullet* mover = nullptr;
};

TEST_F(RandomBulletTest, EveryTenSecondsThePickupIsBackAtOneOfTheSpotsPickedOrNot) {
    // The knife starts at x 0, which is no spot, so any move shows. 9.9 seconds stay under the
    // period and the following 0.2 cross it.
    Seconds(9.9f);
    EXPECT_EQ(knife->Position().x, 0.f);
    knife->SetActive(false);  // picked
    Seconds(0.2f);
    EXPECT_TRUE(knife->ActiveSelf());
    float x = knife->Position().x;
    EXPECT_TRUE(x == 10.f || x == 20.f || x == 30.f) << x;
    EXPECT_EQ(knife->Position().y, 2.f);
}

TEST_F(RandomBulletTest, EachSpotIsChosenWithTheSameChance) {
    std::map<float, int> seen;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        // Calling the move directly avoids simulating ten seconds for each draw.
        mover->MoveKnife();
        ++seen[knife->Position().x];
    }
    ASSERT_EQ(seen.size(), 3u);
    // 3000 draws over three spots give 1000 each, and a tenth of that, 100, is allowed either way.
    for (auto& [x, n] : seen) EXPECT_NEAR(n, draws / 3, draws / 3 / 10) << "spot at " << x;
}

TEST_F(RandomBulletTest, AnEmptySpotListLeavesThePickupWhereItIs) {
    mover->listPostPickKnife.clear();
    knife->SetActive(false);
    // This is long enough for two periods to pass, so neither the first nor a repeated move may
    // touch the knife.
    Seconds(20.5f);
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_EQ(knife->Position().x, 0.f);
}

}  // namespace
}  // namespace playertest
