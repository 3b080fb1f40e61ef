// The desert and forest bosses: attack cycles, facing, aim, death handed
// over from health, and the delayed level end raised exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MechanicsTestWorld.h"
#include "engine/anim/SkeletonView.h"
#include "engine/data/Resources.h"
#include "engine/render/LineView.h"
#include "game/enemies/AIBossDesert.h"
#include "game/enemies/AIBossForest.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyWalk.h"
#include "kit/character/WalkAbility.h"
#include "kit/health/Health.h"

namespace playertest {
namespace {

// Fixture for both bosses. It registers an animator controller and two bullet templates, and its
// builders leave the new boss's WalkAbility and Health in `walk` and `health`. A test must
// therefore call Desert or Forest before it uses those pointers or Kill, and a second boss built
// in the same test takes them over from the first.
class BossTest : public MechanicsWorld {
protected:
    BossTest() {
        // Dead can be entered from Any, but no transition leads out of it, so a later Walk or
        // Attacking trigger cannot bring a dead boss back to life. The forest death test counts on
        // this when it looks at the state again at 20 seconds.
        engine::AnimatorController::Add("BossTest", nlohmann::json::parse(R"({
            "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Attacking", "type": "trigger"},
                           {"name": "Dead", "type": "trigger"}],
            "states": [{"name": "Idle", "frames": ["a"]}, {"name": "Walk", "frames": ["b"]},
                       {"name": "Attack", "frames": ["c"]}, {"name": "Dead", "frames": ["d"]}],
            "transitions": [
              {"from": "Any", "to": "Dead", "conditions": [{"param": "Dead"}]},
              {"from": ["Idle", "Walk", "Attack"], "to": "Attack", "conditions": [{"param": "Attacking"}]},
              {"from": ["Idle", "Attack"], "to": "Walk", "conditions": [{"param": "Walk"}]}]})"));
        // Without gravity a bullet keeps the velocity it was fired with, which is what the volley
        // test measures.
        engine::Resources::AddTemplate(
            "TestFire", {{"name", "Fire"},
                         {"layer", kBulletLayer},
                         {"components",
                          {{{"type", "Body"}, {"gravityScale", 0}, {"fixedRotation", true}},
                           {{"type", "CircleCollider"}, {"radius", 0.1}, {"isTrigger", true}}}}});
        // A bare object with no body or mover, so it stays where it was spawned and its position
        // can still be checked many seconds later.
        engine::Resources::AddTemplate("TestShot", {{"name", "ForestShot"}});
    }
    SceneObject* HeroAt(Vec2 at) {
        SceneObject* o = Object("Player", at, kPlayerLayer);
        o->tag = "Player";
        return o;
    }
    // The current value is written along with the initial and maximum ones, so the health is right
    // before the component has run a frame. Tests get it as the base type kit::Health and hurt the
    // boss through that.
    kit::Health* BossHealth(SceneObject* o, int hp) {
        auto* h = o->Add<game::EnemyHealth>();
        h->initialHealth = hp;
        h->maximumHealth = hp;
        h->currentHealth = hp;
        return h;
    }
    // This boss is drawn by a SkeletonView, so its animation is read with Anim, where the forest
    // boss's is read with State. It has a collider but no Body; the test that stands it on the
    // ground adds one itself.
    game::AIBossDesert* Desert(Vec2 at = {0, 0}) {
        SceneObject* o = Object("BossDesert", at, kEnemyLayer);
        auto* s = o->Add<engine::SkeletonView>();
        s->skin = "test";
        o->Add<engine::BoxCollider>()->size = {2, 3};
        walk = o->Add<kit::WalkAbility>();
        health = BossHealth(o, 3);
        auto* boss = o->Add<game::AIBossDesert>();
        boss->bullet = engine::TemplateRef{"TestFire"};
        return boss;
    }
    game::AIBossForest* Forest(Vec2 at = {0, 0}) {
        SceneObject* o = Object("BossForest", at, kEnemyLayer);
        WithAnimator(o)->Get<engine::Animator>()->controller = "BossTest";
        walk = o->Add<kit::WalkAbility>();
        // The cycle test expects this 0 to last through the idle and first attack phases, until
        // the first walk phase raises it to 2.
        walk->movementSpeed = 0;
        o->Add<game::EnemyWalk>();
        health = BossHealth(o, 3);
        auto* boss = o->Add<game::AIBossForest>();
        boss->Bullet = engine::TemplateRef{"TestShot"};
        return boss;
    }
    // The boss's fire bullets in flight, in the order the pool made them.
    std::vector<SceneObject*> ActiveFires() const {
        // Bullets are children of roots named "Pool Bullet". An inactive child is one resting in
        // its pool, so it is left out. The volley test relies on the children's order being kept
        // here.
        std::vector<SceneObject*> fires;
        for (SceneObject* r : world.Roots())
            if (r->name == "Pool Bullet")
                for (SceneObject* c : r->Children())
                    if (c->ActiveSelf()) fires.push_back(c);
        return fires;
    }
    size_t Fires() const { return ActiveFires().size(); }
    size_t ForestShots() const {
        // Counts the shots present in the world, active or not, so the number keeps adding up over
        // a test.
        size_t n = 0;
        for (SceneObject* r : world.Roots())
            if (r->name == "ForestShot") ++n;
        return n;
    }
    static std::string Anim(SceneObject* o) { return o->Get<engine::SkeletonView>()->animationName; }
    // Three hits of 1 use up the 3 points that Desert and Forest give, so the last hit is the one
    // that kills.
    void Kill() {
        for (int i = 0; i < 3; ++i) health->Damage(1, nullptr, 0);
    }

    kit::WalkAbility* walk = nullptr;
    kit::Health* health = nullptr;
};

// ---------------------------------------------------------------- desert

TEST_F(BossTest, DesertBossWalksFiveSecondsThenFiresThreeOneAndFour) {
    HeroAt({-10, 0});
    game::AIBossDesert* boss = Desert();
    Frames(1);
    Mark();
    // The rows share one boss and one run, so they must stay in time order. They sit just before
    // and just after each change: attack at about 5 seconds, further volleys near 6.67 and 8.34,
    // walking again near 10. Bullets stay in flight, so the counts add up: 3, then 3 + 1, then 4 +
    // 4, and 8 + 3 when the second attack starts over with a volley of three.
    struct Case {
        double at;
        const char* anim;
        float speed;
        size_t fires;
    } cases[] = {{0.1, "Running", 1, 0},  {4.98, "Running", 1, 0}, {5.02, "Attack", 0, 3},
                 {6.64, "Attack", 0, 3},  {6.70, "Attack", 0, 4},  {8.32, "Attack", 0, 4},
                 {8.36, "Attack", 0, 8},  {9.98, "Attack", 0, 8},  {10.04, "Running", 1, 8},
                 {15.04, "Attack", 0, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        EXPECT_EQ(Anim(boss->Object()), c.anim);
        EXPECT_EQ(walk->movementSpeed, c.speed);
        EXPECT_EQ(Fires(), c.fires);
    }
}

TEST_F(BossTest, DesertBossFacesTheHeroAndLeftWhenLevel) {
    struct Case {
        float heroX;
        float scale;
    } cases[] = {{-4, 1}, {0, 1}, {4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        SceneObject* hero = HeroAt({c.heroX, 3});
        game::AIBossDesert* boss = Desert();
        // Each case starts out facing the wrong way, -1 for heroes at -4 and 0 and 1 for the hero
        // at 4, so it passes only if the boss really turns. The y scale of 2 shows that turning
        // leaves the other axis alone.
        boss->Object()->localScale = {-1, 2, 1};
        if (c.heroX < 0) boss->Object()->localScale.x = -1;
        if (c.heroX > 0) boss->Object()->localScale.x = 1;
        Frames(2);
        EXPECT_EQ(boss->Object()->localScale.x, c.scale);
        EXPECT_EQ(boss->Object()->localScale.y, 2.f);
        // Both are removed before the next case, so that the next boss has a single tagged hero to
        // look at.
        world.Destroy(hero);
        world.Destroy(boss->Object());
        Frames(1);
    }
}

// In spawn order, each bullet of a volley aims 2 units lower than the next;
// the last one goes straight at the hero. All fly at 5 units a second.
TEST_F(BossTest, DesertVolleysAimLowerForEarlierBulletsAtSpeedFive) {
    struct Case {
        Vec2 hero;
        int volley;
    } cases[] = {{{-3, 4}, 3}, {{-40, -2}, 1}, {{6, 1}, 4}, {{2, -7}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volley);
        SceneObject* hero = HeroAt(c.hero);
        game::AIBossDesert* boss = Desert();
        Frames(1);
        // The new volley is picked out as whatever was not in flight before the call. The
        // difference keeps the order of ActiveFires, so index k below is the spawn order.
        const std::vector<SceneObject*> before = ActiveFires();
        boss->ShootFire(c.volley);
        std::vector<SceneObject*> shot;
        for (SceneObject* f : ActiveFires())
            if (std::find(before.begin(), before.end(), f) == before.end()) shot.push_back(f);
        ASSERT_EQ(shot.size(), static_cast<size_t>(c.volley));
        for (int k = 0; k < c.volley; ++k) {
            SCOPED_TRACE(k);
            // The boss is at the origin, so the hero's position is also the direction to him. For
            // the hero at (-3, 4) and a volley of 3, the aims are (-3, 0), (-3, 2) and (-3, 4);
            // scaled to length 5 they become (-5, 0), about (-4.16, 2.77), and (-3, 4).
            Vec2 aim = {c.hero.x, c.hero.y - 2.f * static_cast<float>(c.volley - 1 - k)};
            Vec2 expected = aim * (5 / aim.Length());
            Vec2 v = shot[static_cast<size_t>(k)]->Get<engine::Body>()->Velocity();
            EXPECT_NEAR(v.x, expected.x, 1e-4);
            EXPECT_NEAR(v.y, expected.y, 1e-4);
        }
        // After a volley dirPlayer holds the plain offset to the hero, neither lowered for the
        // earlier bullets nor scaled to length 1.
        EXPECT_NEAR(boss->dirPlayer.x, c.hero.x, 1e-4);
        EXPECT_NEAR(boss->dirPlayer.y, c.hero.y, 1e-4);
        // A count of zero or less fires nothing, so the total stays at what the real volley left.
        boss->ShootFire(0);
        boss->ShootFire(-2);
        EXPECT_EQ(ActiveFires().size(), before.size() + static_cast<size_t>(c.volley));
        world.Destroy(hero);
        world.Destroy(boss->Object());
        Frames(1);
    }
}

TEST_F(BossTest, DesertBossWithoutAHeroNeitherTurnsNorFires) {
    game::AIBossDesert* boss = Desert();
    // With a level hero the boss would turn to 1, so a scale still at -1 shows that it was left
    // alone. The run to 6 seconds passes the moment at 5 when the first volley would come.
    boss->Object()->localScale.x = -1;
    Frames(1);
    Mark();
    RunTo(6);
    EXPECT_EQ(boss->Object()->localScale.x, -1.f);
    EXPECT_EQ(Fires(), 0u);
}

TEST_F(BossTest, DesertBossDeathEndsTheLevelOnceTwoSecondsLater) {
    HeroAt({-10, 0});
    game::AIBossDesert* boss = Desert();
    Frames(1);
    Mark();
    RunTo(1);
    Kill();
    health->Damage(1, nullptr, 0);  // at 0 already: nothing
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(Anim(boss->Object()), "Die");
    EXPECT_EQ(walk->movementSpeed, 0.f);
    EXPECT_FALSE(boss->Object()->Get<engine::BoxCollider>()->Enabled());
    EXPECT_TRUE(boss->Object()->ActiveSelf());  // not the ordinary kill
    // The death animation is frozen about 0.3 seconds after the kill at 1 second, by setting the
    // skeleton's time scale to 0.
    auto* skeleton = boss->Object()->Get<engine::SkeletonView>();
    RunTo(1.28);
    EXPECT_EQ(skeleton->timeScale, 1.f);
    RunTo(1.32);
    EXPECT_EQ(skeleton->timeScale, 0.f);
    // Death came at 1 second and the level end follows two seconds later, so it must fall between
    // 2.98 and 3.02.
    RunTo(2.98);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 0);
    RunTo(3.02);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
    // Neither a second direct call nor damage to an already dead boss may raise another level end;
    // the count is checked again at 20 seconds.
    boss->BossDead();
    health->Damage(5, nullptr, 0);
    RunTo(4.9);
    EXPECT_EQ(Fires(), 0u);
    // Killed during its walk, it still turns to attack when the walk is over
    // and fires the whole phase, 3, 1 and 4, then stops for good.
    RunTo(5.1);
    EXPECT_EQ(Fires(), 3u);
    EXPECT_EQ(Anim(boss->Object()), "Attack");
    RunTo(20);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
    EXPECT_EQ(Fires(), 8u);
}

TEST_F(BossTest, DesertBossKilledMidAttackStillFiresThatPhasesVolleys) {
    HeroAt({-10, 0});
    Desert();
    Frames(1);
    Mark();
    // Killed just after the first volley. The other two still come near 6.67 and 8.34, the last of
    // them after the level end, which falls at about 7.1.
    RunTo(5.1);
    ASSERT_EQ(Fires(), 3u);
    Kill();
    RunTo(6.6);
    EXPECT_EQ(Fires(), 3u);
    RunTo(6.75);
    EXPECT_EQ(Fires(), 4u);
    RunTo(8.42);
    EXPECT_EQ(Fires(), 8u);
    RunTo(25);  // no walk and no new phase after death
    EXPECT_EQ(Fires(), 8u);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
}

TEST_F(BossTest, DesertBossKilledOnTheGroundKeepsItsDeathPoseThere) {
    Ground(0);
    HeroAt({-10, 0.8f});
    game::AIBossDesert* boss = Desert({0, 1.6f});
    // Death switches the box collider off, so a body still under gravity would drop through the
    // ground. The height is taken after a second, once the boss has settled, and compared three
    // seconds after the kill.
    auto* body = boss->Object()->Add<engine::Body>();
    body->fixedRotation = true;
    Frames(1);
    Mark();
    RunTo(1);
    float standing = boss->Object()->Position().y;
    Kill();
    RunTo(4);
    EXPECT_NEAR(boss->Object()->Position().y, standing, 0.05f);  // not fallen through the ground
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
}

TEST_F(BossTest, ASleepingDesertBossWakesWhenHurt) {
    HeroAt({-30, 0});
    game::AIBossDesert* boss = Desert();
    boss->wakeDistance = 14;
    Frames(1);
    Mark();
    // The hero is 30 away and the wake distance is 14, so the boss must stand still until the hit.
    // Its five seconds of walking then count from about 3, which puts the first volley near 8.
    RunTo(3);
    EXPECT_EQ(walk->movementSpeed, 0.f);
    health->Damage(1, nullptr, 0);
    RunTo(3.1);
    EXPECT_EQ(walk->movementSpeed, 1.f);
    RunTo(8.2);
    EXPECT_EQ(Fires(), 3u);
}

TEST_F(BossTest, DesertBossWithAWakeDistanceWaitsForTheHero) {
    SceneObject* hero = HeroAt({-30, 0});
    game::AIBossDesert* boss = Desert();
    boss->wakeDistance = 14;
    walk->movementSpeed = 1;  // as its template starts it
    Frames(1);
    Mark();
    RunTo(8);
    EXPECT_EQ(walk->movementSpeed, 0.f);
    EXPECT_EQ(Fires(), 0u);
    // 12 units away is inside the wake distance of 14. Waking at about 8 puts the first volley
    // near 13, just before the check at 13.2.
    hero->SetPosition({-12, 0, 0});
    RunTo(8.1);
    EXPECT_EQ(Anim(boss->Object()), "Running");
    EXPECT_EQ(walk->movementSpeed, 1.f);
    RunTo(13.2);
    EXPECT_EQ(Fires(), 3u);  // its cycle counts from the moment it woke
    // Asleep or awake, a dead boss ends the level once.
    Kill();
    RunTo(16);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
}

// ---------------------------------------------------------------- forest

TEST_F(BossTest, ForestBossCycleOfSevenAndAHalfSeconds) {
    game::AIBossForest* boss = Forest({2, 3});
    Frames(1);
    Mark();
    // No hero is placed, and the cycle runs without one. An attack lasts 2.5 seconds with its shot
    // 1 second in, and a walk lasts 5, which makes 7.5 in all: attack at 5, shot at 6, walk at
    // 7.5, attack again at 12.5. The shot counts add up over the run.
    struct Case {
        double at;
        const char* state;
        float speed;
        size_t shots;
    } cases[] = {{4.98, "Idle", 0, 0},    {5.02, "Attack", 0, 0},  {5.98, "Attack", 0, 0},
                 {6.02, "Attack", 0, 1},  {7.48, "Attack", 0, 1},  {7.52, "Walk", 2, 1},
                 {12.52, "Attack", 0, 1}, {13.52, "Attack", 0, 2}, {15.02, "Walk", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RunTo(c.at);
        EXPECT_EQ(State(boss->Object()), c.state);
        EXPECT_EQ(walk->movementSpeed, c.speed);
        EXPECT_EQ(ForestShots(), c.shots);
    }
    SceneObject* shot = world.FindByName("ForestShot");
    ASSERT_NE(shot, nullptr);
    // The boss was built at (2, 3), so the shot appears 5 to the right of it and 1.8 below.
    EXPECT_NEAR(shot->Position().x, 7, 1e-4);  // to the right, whichever way it faces
    EXPECT_NEAR(shot->Position().y, 1.2f, 1e-4);
}

TEST_F(BossTest, ForestBossKilledHalfASecondIntoAnAttack) {
    game::AIBossForest* boss = Forest();
    Frames(1);
    Mark();
    // The attack began at 5 and its shot is due at 6, so at 5.5 the shot is still pending when the
    // boss dies.
    RunTo(5.5);
    Kill();
    health->Damage(1, nullptr, 0);
    EXPECT_TRUE(boss->isDead);
    EXPECT_FALSE(boss->Enabled());
    EXPECT_FALSE(boss->Object()->Get<game::EnemyWalk>()->Enabled());
    EXPECT_TRUE(boss->Object()->ActiveSelf());
    RunTo(5.6);
    EXPECT_EQ(State(boss->Object()), "Dead");
    RunTo(6.1);
    EXPECT_EQ(ForestShots(), 0u);  // the pending shot does nothing
    RunTo(7.52);
    EXPECT_EQ(walk->movementSpeed, 2.f);  // the attack phase still ends as it does
    RunTo(7.98);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 0);
    // Here the level end comes 2.5 seconds after the kill at 5.5, half a second later than for the
    // desert boss.
    RunTo(8.02);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
    RunTo(20);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 1);
    EXPECT_EQ(ForestShots(), 0u);
    EXPECT_EQ(State(boss->Object()), "Dead");
}

TEST_F(BossTest, OrdinaryEnemiesStillGetTheKitsKill) {
    SceneObject* o = Object("Snail", {0, 0}, kEnemyLayer);
    // The kit's kill removes the object, so the test watches it through a Ref, which turns false,
    // and does not touch the raw pointer again. With the same EnemyHealth but no boss component,
    // no level end is raised.
    engine::Ref<SceneObject> ref(o);
    auto* h = BossHealth(o, 1);
    Frames(1);
    h->Damage(1, nullptr, 0);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelEnd), 0);
}

TEST_F(BossTest, HealthBarShrinksWithTheBossHealth) {
    game::AIBossForest* boss = Forest();
    SceneObject* barObject = Object("HealthBar", {0, 2}, 0, boss->Object());
    auto* line = barObject->Add<engine::LineView>();
    auto* bar = barObject->Add<game::BossHealthBar>();
    // This is the full length of the bar in units, while the LineView's own width is the thickness
    // of the drawn line.
    bar->width = 3;
    line->width = 0.2f;
    auto* frame = Object("Frame", {0, 2}, 0, barObject)->Add<engine::LineView>();
    bar->frame = frame;
    Frames(1);
    // The damage adds up from row to row, leaving 3, 2, 1 and 0 of 3 points, so the bar measures
    // 3, 2, 1 and 0 units. At zero both the bar and its frame are hidden.
    struct Case {
        int damage;
        float fraction;
        bool shown;
    } cases[] = {{0, 1, true}, {1, 2.f / 3, true}, {1, 1.f / 3, true}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        health->Damage(c.damage, nullptr, 0);
        Frames(1);
        EXPECT_NEAR(bar->Fraction(), c.fraction, 1e-5);
        EXPECT_NEAR(line->end.x - line->start.x, 3 * c.fraction, 1e-4);
        EXPECT_EQ(line->enabled, c.shown);
        // The frame keeps the full length around the bar and lies behind it.
        EXPECT_NEAR(frame->end.x - frame->start.x, 3 + 2 * bar->border, 1e-4);
        // The left ends stay one border apart at each step, so the bar loses its length from the
        // right.
        EXPECT_NEAR(frame->start.x, line->start.x - bar->border, 1e-4);
        EXPECT_GT(frame->width, line->width);
        EXPECT_LT(frame->sortingOrder, line->sortingOrder);
        EXPECT_EQ(frame->enabled, c.shown);
    }
}

}  // namespace
}  // namespace playertest
