// The level goal and the kill areas.
#include <nlohmann/json.hpp>

#include "PlayerTestWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/tiled/LevelBounds.h"
#include "game/player/ParticleManager.h"
#include "game/player/VictoryPoint.h"
#include "kit/health/Health.h"

namespace playertest {
namespace {

// Moves the hero into goal and kill areas and checks the events, particle, camera and hero that
// follow. Both kinds of area come from the same component, whose kind picks the outcome: a goal
// ends the level, a kill area causes the hero's death. Setup builds the ground, managers and hero
// before any area is placed. The particle depends on a check repeated each second, so tests that
// look at it must first let more than a second pass.
class GoalTest : public PlayerWorld {
protected:
    void SetUp() override {
        Ground();
        LevelManagers();
        Hero(0);
    }
    game::VictoryPoint* Point(game::TypePoint kind, Vec2 pos, bool withParticle = true) {
        SceneObject* o = TriggerBox(kind == game::TypePoint::Victory ? "Goal" : "KillArea", pos, {2, 3});
        o->Add<engine::SpriteView>()->sprite.name = "goal";
        auto* point = o->Add<game::VictoryPoint>();
        // The kind and the sound are set before the tree is activated, so the component starts
        // with its final settings.
        point->currentPoint = kind;
        point->winFX.name = "victory";
        world.ActivateTree(o, nullptr);
        if (withParticle) {
            // The particle is a child of the area. When none is asked for, the component's
            // reference is left unset.
            particle = Object("Particle", {0, 0}, 0, o);
            point->particle = particle;
        }
        return point;
    }
    SceneObject* particle = nullptr;
};

TEST_F(GoalTest, ParticleShowsWithinThirtyUnitsCheckedOncePerSecond) {
    game::VictoryPoint* goal = Point(game::TypePoint::Victory, {200, 1.5f});
    Vec3 g = goal->Object()->Position();
    // Kept off the ground so the distance stays exact.
    hero->Get<engine::Body>()->SetGravityScale(0);
    struct Case {
        float dx;
        bool shown;
    };
    // The limit itself counts as near: 30 units away shows the particle, 30.01 hides it. Shown and
    // hidden alternate, so each case needs a real change.
    for (Case c : {Case{-30, true}, {-30.01f, false}, {-10, true}, {-45, false}}) {
        SCOPED_TRACE(c.dx);
        hero->SetPosition({g.x + c.dx, g.y, 0});
        // Just over a second makes sure that one check falls after the move.
        Seconds(1.02f);
        EXPECT_EQ(particle->ActiveSelf(), c.shown);
    }
}

TEST_F(GoalTest, ReachingTheGoalEndsTheLevelOncePerEntryAndHidesTheParticleForGood) {
    game::VictoryPoint* goal = Point(game::TypePoint::Victory, {4, 1.5f});
    // The hero stands about 4 units away, so the first check turns the particle on. Otherwise
    // hiding it later would prove nothing.
    Seconds(1.1f);
    ASSERT_TRUE(particle->ActiveSelf());
    Place({4, kHeroStandY});
    Frames(1);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
    EXPECT_TRUE(goal->IsHit());
    EXPECT_FALSE(particle->ActiveSelf());
    ASSERT_FALSE(audio->PlayedEffects().empty());
    EXPECT_EQ(audio->PlayedEffects().back().clip, "victory");
    // Going out to -4 and back makes a second entry, hence two events in the end. Standing inside
    // for two more seconds adds none.
    Place({-4, kHeroStandY});
    Place({4, kHeroStandY});
    Seconds(2);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 2);
    // The hero is well within 30 units and checks have come due since, yet a goal that was reached
    // must keep its particle off.
    EXPECT_FALSE(particle->ActiveSelf());
}

TEST_F(GoalTest, KillAreaIsInvisibleAndIgnoresOthers) {
    game::VictoryPoint* pit = Point(game::TypePoint::Dead, {6, 1.5f}, false);
    Frames(1);
    EXPECT_FALSE(pit->Object()->Get<engine::SpriteView>()->enabled);
    SceneObject* knife = Object("Knife", {-20, 1.5f}, kBulletLayer);
    knife->tag = "Bullet";
    auto* body = knife->Add<engine::Body>();
    // Without gravity the knife stays in the area for both frames instead of dropping out of it.
    body->SetGravityScale(0);
    knife->Add<engine::CircleCollider>()->radius = 0.2f;
    // The knife is made far away and then moved in, so it enters the area as a complete bullet.
    knife->SetPosition({6, 1.5f, 0});
    Frames(2);
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 0);
    EXPECT_TRUE(follow->Enabled());
}

TEST_F(GoalTest, KillAreaKillsTheHeroStopsTheCameraAndHidesTheHero) {
    Point(game::TypePoint::Dead, {6, 1.5f}, false);
    Frames(1);
    Place({6, kHeroStandY});
    Frames(1);
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 1);
    EXPECT_FALSE(follow->Enabled());
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_TRUE(hero->Get<kit::Health>()->IsDead());
    // Three more seconds show that nothing brings the hero back or restarts the camera by itself.
    Seconds(3);
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_FALSE(follow->Enabled());
}

// The pit's floor is below the view: the hero's death shows where he left
// it, at the view's bottom edge above where he fell, and stays where he
// vanished when that is in sight; the camera stays still meanwhile.
TEST_F(GoalTest, AFallOutOfSightShowsTheDeathAtTheViewsEdge) {
    engine::Resources::AddTemplate("FallDeath", {{"name", "FallDeath"}});
    auto* effects = Object("ParticleManager", {})->Add<game::ParticleManager>();
    // The death effect has to be assigned before the fall, or there would be nothing to spawn and
    // measure.
    effects->objParDead = engine::TemplateRef{"FallDeath"};
    camera->Add<engine::Camera>()->orthographicSize = 5;
    auto* bounds = Object("Bounds", {})->Add<engine::LevelBounds>();
    // The bounds end at y -6 while the pit is at -12, so the hero dies well below what the camera
    // shows.
    bounds->min = {-50, -6};
    bounds->max = {50, 20};
    Point(game::TypePoint::Dead, {6, -12}, false);
    Frames(1);
    hero->SetPosition({6, -12, 0});
    Frames(1);
    ASSERT_FALSE(hero->ActiveSelf());
    const Vec3 view = camera->Position();
    const float bottom = view.y - camera->Get<engine::Camera>()->HalfExtents().y;
    // The view's lower edge must be above -10, which puts the hero at -12 out of sight. Otherwise
    // the effect would belong where he vanished and not at the edge.
    ASSERT_GT(bottom, -12 + 2);
    engine::ObjectPool* pool = engine::Pools::Find(game::ParticleManager::particlePoolName);
    ASSERT_NE(pool, nullptr);
    // With exactly one effect out, the last child read below can only be the hero's death.
    ASSERT_EQ(pool->SpawnedCount(), 1u);
    const Vec3 at = pool->Object()->Children().back()->Position();
    EXPECT_NEAR(at.x, 6, 0.5f);
    EXPECT_NEAR(at.y, bottom + game::VictoryPoint::kFallEffectLift, 1e-3f);
    Seconds(1.5f);
    // The height is compared with the one read right after the death, so any later drift of the
    // camera shows.
    EXPECT_FLOAT_EQ(camera->Position().y, view.y);
}

}  // namespace
}  // namespace playertest
