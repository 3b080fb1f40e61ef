/*
 * Tests kit::GameManager through both its own methods and the events it listens to: stored time
 * scales, points, pausing, and what it sets when it starts. The fixture creates the manager and
 * runs one frame before each test body, so it has started by then. Tests with a kit::Hud wire the
 * HUD's text or pause screen first and then run a frame, after which changes in the manager are
 * expected to show there.
 */
#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "kit/events/PointsEvent.h"
#include "kit/events/TimeScaleEvent.h"
#include "kit/level/LevelManager.h"
#include "kit/managers/GameManager.h"
#include "kit/ui/Hud.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

class GameManagerTest : public KitWorld {
protected:
    GameManagerTest() {
        // A value the manager has to overwrite: the last test finds 300 here, which shows that
        // starting the manager set it. KitWorld puts the project settings back afterwards.
        engine::Project::Get().targetFrameRate = 1;
        gm = world.CreateObject("GameManager")->Add<kit::GameManager>();
        Frames(1);
    }
    kit::GameManager* gm = nullptr;
};

// Each Set stores the scale it replaces. Setting 0.5 stores 1 and setting 0 stores 0.5, so the two
// resets give back 0.5 and then 1.
TEST_F(GameManagerTest, TimeScaleStackSetSetResetReset) {
    gm->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    gm->SetTimeScale(0.f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    gm->ResetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    gm->ResetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    // Written straight to the engine, past the manager, so nothing is stored for the reset to
    // return to.
    engine::Time::SetTimeScale(0.25f);
    gm->ResetTimeScale();  // nothing stored: back to 1
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(gm->StoredTimeScales(), 0u);
}

TEST_F(GameManagerTest, TimeScaleEventsSetAndResetThroughTheBus) {
    kit::TimeScaleEvent::Trigger(world, kit::TimeScaleMethod::Set, 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    kit::TimeScaleEvent::Trigger(world, kit::TimeScaleMethod::Reset);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(GameManagerTest, TimedTimeScaleResetsAfterRealSeconds) {
    // The scale is 0 for the whole duration, so game time stands still and the 1 s can run out in
    // real time alone: not yet at 0.9 s, over at 1.1 s.
    kit::TimeScaleEvent::Trigger(world, kit::TimeScaleMethod::Set, 0.f, 1.f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(GameManagerTest, PointsEventsAddAndSetAndRefreshTheHud) {
    engine::SceneObject* hudObject = world.CreateObject("Hud");
    auto* text = world.CreateObject("Points", hudObject)->Add<engine::Text>();
    auto* hud = hudObject->Add<kit::Hud>();
    hud->pointsText = text;
    Frames(1);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 3);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 4);
    EXPECT_EQ(gm->points, 7);
    EXPECT_EQ(text->text, "7");
    // Add sums up, 3 + 4 = 7, while Set replaces the total with 2.
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Set, 2);
    EXPECT_EQ(gm->points, 2);
    EXPECT_EQ(text->text, "2");
}

TEST_F(GameManagerTest, DisabledManagerHearsNothing) {
    gm->SetEnabled(false);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 3);
    EXPECT_EQ(gm->points, 0);
    gm->SetEnabled(true);
    // Events raised while disabled are lost, not queued: the total is 3 here, not 6.
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 3);
    EXPECT_EQ(gm->points, 3);
}

TEST_F(GameManagerTest, HudAtLevelStartResetsPointsTimeAndPause) {
    // Points, pause and time scale are all moved off their defaults first, so the expectations
    // below hold only if the HUD's first frame resets each of them, including the stored scale.
    gm->points = 12;
    gm->paused = true;
    gm->SetTimeScale(0.5f);
    engine::SceneObject* hudObject = world.CreateObject("Hud");
    auto* text = world.CreateObject("Points", hudObject)->Add<engine::Text>();
    hudObject->Add<kit::Hud>()->pointsText = text;
    Frames(1);
    EXPECT_EQ(gm->points, 0);
    EXPECT_FALSE(gm->paused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(gm->StoredTimeScales(), 0u);
    EXPECT_EQ(text->text, "0");
}

TEST_F(GameManagerTest, PauseStopsTimeAndToggleResumesWithCharactersPausedOnce) {
    Ground();
    kit::Character* hero = Hero();
    world.CreateObject("Level")->Add<kit::LevelManager>();
    engine::SceneObject* hudObject = world.CreateObject("Hud");
    engine::SceneObject* pauseScreen = world.CreateObject("PauseScreen", hudObject);
    // Starts hidden, so that finding it active later is the work of the pause.
    pauseScreen->SetActive(false);
    hudObject->Add<kit::Hud>()->pauseScreen = pauseScreen;
    Frames(2);

    kit::GameEvent::Trigger(world, kit::GameEventType::Pause);
    EXPECT_TRUE(gm->paused);
    EXPECT_TRUE(gm->pauseMenuOpen);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(pauseScreen->ActiveSelf());
    // The level manager toggles the characters' pause, so a single pause handled twice would put
    // the hero back to Normal here.
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Paused);

    gm->Pause(kit::PauseMethod::PauseMenu);  // while stopped: resumes
    EXPECT_FALSE(gm->paused);
    EXPECT_FALSE(gm->pauseMenuOpen);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(pauseScreen->ActiveSelf());
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Normal);
}

TEST_F(GameManagerTest, InventoryPauseOpensNoPauseScreen) {
    engine::SceneObject* hudObject = world.CreateObject("Hud");
    engine::SceneObject* pauseScreen = world.CreateObject("PauseScreen", hudObject);
    pauseScreen->SetActive(false);
    hudObject->Add<kit::Hud>()->pauseScreen = pauseScreen;
    Frames(1);
    // Time pauses as with the menu, but pauseMenuOpen stays false and the screen stays hidden.
    gm->Pause(kit::PauseMethod::Inventory);
    EXPECT_TRUE(gm->paused);
    EXPECT_FALSE(gm->pauseMenuOpen);
    EXPECT_FALSE(pauseScreen->ActiveSelf());
}

TEST_F(GameManagerTest, StartSetsTheTargetFrameRate) {
    EXPECT_EQ(engine::Project::Get().targetFrameRate, 300);
}

}  // namespace
