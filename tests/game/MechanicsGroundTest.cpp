// Vanishing boxes, moving platforms and slow-time pickups.
#include "MechanicsTestWorld.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteView.h"
#include "game/mechanics/BoxJump.h"
#include "game/mechanics/PlatformTween.h"
#include "game/mechanics/TimeModifier.h"
#include "kit/character/CharacterController.h"
#include "kit/managers/GameManager.h"

namespace playertest {
namespace {

// Checks the timelines of level mechanics by sampling them shortly before and after each expected
// change. Box tests read the collider and animator state, platform tests the position, and
// slow-time tests the engine's global time scale. Two clocks are in use: Mark and RunTo count game
// seconds, which pass more slowly while time is slowed, whereas Real runs a fixed number of frames
// and so measures real seconds. Handlers are mostly called directly; the hero on the box and the
// walking enemy go through physics instead.
class BoxJumpTest : public MechanicsWorld {
protected:
    void SetUp() override {
        SceneObject* o = WithAnimator(Object("Box", {0, 0.5f}, kGroundLayer));
        o->Add<engine::Body>()->bodyType = engine::BodyType::Static;
        o->Add<engine::BoxCollider>()->size = {1, 1};
        box = o->Add<game::BoxJump>();
        // This collider stands far away at (100, 100), so the box is touched just when a test
        // calls the handler.
        player = Toucher("Player", "Player");
        Frames(1);
    }
    bool Solid() const { return box->Object()->Get<engine::BoxCollider>()->Enabled(); }
    game::BoxJump* box = nullptr;
    engine::Collider* player = nullptr;
};

TEST_F(BoxJumpTest, OneTouchBlinksThenVanishesThenComesBackHighlighted) {
    Mark();
    box->OnTriggerEntered(*player);
    // The samples bracket three moments after the touch: the blink at about 0.1 s, vanishing at
    // 1.1 s and the return at 2.1 s.
    RunTo(0.06);
    EXPECT_EQ(State(box->Object()), "Idle");
    RunTo(0.16);
    EXPECT_EQ(State(box->Object()), "Blink");
    RunTo(1.06);
    EXPECT_TRUE(Solid());
    RunTo(1.14);
    EXPECT_FALSE(Solid());
    RunTo(2.06);
    EXPECT_FALSE(Solid());
    RunTo(2.16);
    EXPECT_TRUE(Solid());
    EXPECT_EQ(State(box->Object()), "Highlight");
}

// The second touch comes at 1.5, while the box is gone, and runs its own timeline: it vanishes at
// 1.5 + 1.1 = 2.6 and returns at 3.6. The first still brings the box back at 2.1 in between.
TEST_F(BoxJumpTest, TwoTouchesRunInterleavedTimelines) {
    Mark();
    box->OnTriggerEntered(*player);
    struct Sample {
        double t;
        bool solid;
    };
    bool touchedAgain = false;
    for (Sample s : {Sample{1.06, true}, Sample{1.14, false}, Sample{2.06, false}, Sample{2.14, true},
                     Sample{2.56, true}, Sample{2.64, false}, Sample{3.56, false}, Sample{3.64, true},
                     Sample{5, true}}) {
        // Slips the second touch in once, before the first sample later than 1.5, which is the one
        // at 2.06.
        if (!touchedAgain && s.t > 1.5) {
            RunTo(1.5);
            box->OnTriggerEntered(*player);
            touchedAgain = true;
        }
        RunTo(s.t);
        EXPECT_EQ(Solid(), s.solid) << "at " << s.t;
    }
}

TEST_F(BoxJumpTest, OthersLeaveItAlone) {
    box->OnTriggerEntered(*Toucher("Enemy"));
    Seconds(1.5f);
    EXPECT_TRUE(Solid());
    EXPECT_EQ(State(box->Object()), "Idle");
}

TEST_F(BoxJumpTest, TheHeroFallsThroughOnceItVanishes) {
    Ground(0, -10, 10);  // ends at x = -5
    SceneObject* sensor = TriggerBox("Sensor", {0, 0.6f}, {0.96f, 0.4f});
    // Hanging the sensor under the box lets the hero standing on top set it off through physics.
    world.ActivateTree(sensor, box->Object());
    world.Destroy(player->Object());
    Hero(0, 1 + kHeroStandY);
    // The box's top is at 0.5 + 0.5 = 1. After one second it still carries the hero; by the next
    // it has been gone since about 1.1 and he has dropped.
    Seconds(1);
    EXPECT_NEAR(hero->Position().y, 1 + kHeroStandY, 0.05f);
    Seconds(1);
    EXPECT_LT(hero->Position().y, 0);
}

class PlatformTweenTest : public MechanicsWorld {};

TEST_F(PlatformTweenTest, RisesToItsHeightAndSinksBackWithoutEnd) {
    SceneObject* p = Object("Platform", {4, 1});
    auto* t = p->Add<game::PlatformTween>();
    // posMove is the height to reach, not a distance: from 1 to 5 in 2 s, back at 1 after 4 s, and
    // so on every 4 s.
    t->posMove = 5;
    t->timeMove = 2;
    Frames(1);
    Mark();
    struct Sample {
        double t;
        float y;
    };
    for (Sample s : {Sample{1, 3}, Sample{2, 5}, Sample{3, 3}, Sample{4, 1}, Sample{6, 5}, Sample{8, 1}}) {
        RunTo(s.t);
        EXPECT_NEAR(p->Position().y, s.y, 0.1f) << "at " << s.t;
        EXPECT_FLOAT_EQ(p->Position().x, 4);
    }
}

TEST_F(PlatformTweenTest, ATargetEqualToTheStartDoesNotMove) {
    SceneObject* p = Object("Platform", {4, 1});
    auto* t = p->Add<game::PlatformTween>();
    t->posMove = 1;
    t->timeMove = 2;
    Seconds(5);
    EXPECT_FLOAT_EQ(p->Position().y, 1);
    EXPECT_FLOAT_EQ(p->Position().x, 4);
}

class TimeModifierTest : public MechanicsWorld {
protected:
    void SetUp() override {
        Ground();
        LevelManagers();
        splash = Object("TimeSplash", {});
        // Starts hidden, so that finding it active later proves the pickup showed it.
        splash->SetActive(false);
        hud->timeSplash = splash;
        SceneObject* o = world.CreateDetached("SlowTime");
        o->localPosition = {3, 1, 0};
        o->layer = kTriggerLayer;
        o->Add<engine::SpriteView>();
        auto* c = o->Add<engine::CircleCollider>();
        c->radius = 0.4f;
        c->isTrigger = true;
        pickup = o->Add<game::TimeModifier>();
        pickup->Effect = engine::TemplateRef{"TestEffect"};
        world.ActivateTree(o, nullptr);
        Frames(2);
    }
    // Real seconds in 1/50 s frames.
    void Real(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 0.46 s gives 23 frames
        // even if the division lands just below 23.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) world.Frame(kStep);
    }
    bool Hidden() const {
        return !pickup->Object()->Get<engine::SpriteView>()->enabled &&
               !pickup->Object()->Get<engine::Collider>()->Enabled();
    }
    SceneObject* splash = nullptr;
    game::TimeModifier* pickup = nullptr;
};

struct SlowTimeCase {
    const char* name;
    float speed;
    float duration;  // real seconds
};

class TimeModifierDuration : public TimeModifierTest, public ::testing::WithParamInterface<SlowTimeCase> {};

// The slow time holds for its real duration, then the pickup is gone.
TEST_P(TimeModifierDuration, SlowsTimeForItsRealDurationThenThePickupIsGone) {
    const SlowTimeCase& c = GetParam();
    pickup->TimeSpeed = c.speed;
    pickup->Duration = c.duration;
    Hero(0);
    Frames(1);
    pickup->OnTriggerEntered(*hero->Get<engine::Collider>());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.speed);
    EXPECT_TRUE(splash->ActiveSelf());
    EXPECT_TRUE(Hidden());
    EXPECT_NE(world.FindByName("Effect"), nullptr);
    double game0 = world.GetTime().gameTime;
    // Stops two frames short of the end; the 0.08 below then carries the clock two frames past it.
    Real(c.duration - 0.04);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.speed);
    EXPECT_TRUE(splash->ActiveSelf());
    Real(0.08);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    // Half speed for one second makes 0.5 game seconds, and 0.02 allows for the full-speed frames
    // after the end, so 0.49 to 0.55 passes.
    EXPECT_NEAR(world.GetTime().gameTime - game0, c.speed * c.duration + 0.02, 0.03);
    EXPECT_FALSE(splash->ActiveSelf());
    EXPECT_FALSE(pickup->Object()->ActiveSelf());
    EXPECT_EQ(gameManager->StoredTimeScales(), 0u);
}

const SlowTimeCase kSlowTimes[] = {
    {"HalfSpeedForOneSecond", 0.5f, 1},
    {"QuarterSpeedForTwoSeconds", 0.25f, 2},
    {"NearlyFullSpeedForHalfASecond", 0.8f, 0.5f},
};
// The generator supplies the test name suffixes, which GoogleTest limits to letters, digits and
// underscores, hence case names without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TimeModifierDuration, ::testing::ValuesIn(kSlowTimes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeModifierTest, APauseHoldsTheWait) {
    Hero(0);
    Frames(1);
    pickup->OnTriggerEntered(*hero->Get<engine::Collider>());
    Real(0.5);                     // a quarter second of game time left
    gameManager->SetTimeScale(0);  // the pause's stop, as the pause menu makes it
    Real(3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(splash->ActiveSelf());
    gameManager->ResetTimeScale();
    // Ending the pause must bring back the slow 0.5, not 1, since the pickup's wait is only half
    // over.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    Real(0.46);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    Real(0.08);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(splash->ActiveSelf());
}

TEST_F(TimeModifierTest, AnEnemyUsesItUpAsTheHeroDoes) {
    SceneObject* enemy = world.CreateDetached("Walker");
    enemy->layer = kEnemyLayer;
    enemy->localPosition = {3, kHeroStandY, 0};
    enemy->Add<engine::Body>()->fixedRotation = true;
    enemy->Add<engine::BoxCollider>()->size = {0.8f, 1.4f};
    enemy->Add<kit::Character>()->characterType = kit::CharacterTypes::AI;
    enemy->Add<kit::CharacterController>()->groundLayerMask = 1 << kGroundLayer;
    world.ActivateTree(enemy, nullptr);
    Frames(2);  // the physics step reports its entry
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(Hidden());
    // The pickup keeps its default duration here, and 1.1 real seconds outlast it.
    Real(1.1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(pickup->Object()->ActiveSelf());
}

TEST_F(TimeModifierTest, ThingsWithoutACharacterAreIgnored) {
    // The tag "Player" is not enough: this object has no kit::Character, and that decides.
    pickup->OnTriggerEntered(*Toucher("Player"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Hidden());
    EXPECT_FALSE(splash->ActiveSelf());
}

}  // namespace
}  // namespace playertest
