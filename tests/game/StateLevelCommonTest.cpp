/*
 * Loads the shared level content under numbered scene names and checks what the HUD, the dialogs,
 * the saved keys and the scene changes make of it. SetUp cuts the global project's build list to
 * its first four scenes and appends the levels; TearDown puts the old project back. A test writes
 * preferences, loads a level, raises events or taps buttons through the pointer code, steps frames
 * so timed effects can advance, then reads scene objects by path. Preferences and profile records
 * are global, so they must be cleared before a level is loaded, and again between cases that share
 * one test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StateTestWorld.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Time.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "game/state/GameCustomEvent.h"
#include "game/state/GameItemsEvent.h"
#include "game/state/GameManagerCustom.h"
#include "game/ui/Toast.h"
#include "kit/events/EventBus.h"
#include "kit/events/GameEvent.h"
#include "kit/events/PointsEvent.h"
#include "kit/ui/TouchButton.h"
#include "services/levelselect/LevelProfile.h"

using game::GameItemsEvent;
using game::ItemsType;

namespace {

// The shipped shared level content, loaded as "Level n" without a map.
class StateLevelCommon : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        // The copy has to be taken before the load below overwrites the global project, or
        // TearDown would have nothing to restore.
        saved = engine::Project::Get();
        engine::LoadReport report;
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
        auto& list = engine::Project::Get().buildList;
        // Entries past the first four are dropped so the loop alone decides where levels sit:
        // Level 1 goes to index 4 and Level 7 to index 10.
        list.resize(4);  // Menu, Loading, WorldMap, World
        for (int n = 1; n <= 21; ++n) list.push_back({"Level " + std::to_string(n), "LevelCommon", ""});
        ClearProfile();
        world.AddModule(std::make_unique<engine::AudioPlayer>());
    }
    void TearDown() override {
        ClearProfile();
        engine::Project::Get() = saved;
        StateTestWorld::TearDown();
    }
    static void ClearProfile() {
        auto& prefs = engine::Prefs::Global();
        for (auto& [key, value] : prefs.Records(services::LevelProfile::kTable))
            prefs.DeleteRecord(services::LevelProfile::kTable, key);
    }
    // Load errors are added as failures before the assertion, so the causes are printed even when
    // the load fails. The frame at the end lets the new objects start before a test reads them.
    void Load(int level) {
        engine::LoadReport report;
        bool ok = world.GetScenes().LoadNow("Level " + std::to_string(level), &report);
        for (const auto& e : report.errors) ADD_FAILURE() << e;
        ASSERT_TRUE(ok);
        Frame();
    }
    // A missing object records a failure with its path and returns null. The test keeps running,
    // so a caller that uses the result directly relies on the path being there.
    engine::SceneObject* Find(const std::string& path) const {
        engine::SceneObject* o = world.FindByPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o;
    }
    // The placeholder text makes a missing object or text component fail the caller's comparison
    // with a readable value instead of dereferencing null.
    std::string TextOf(const std::string& path) const {
        engine::SceneObject* o = Find(path);
        return o && o->Get<engine::Text>() ? o->Get<engine::Text>()->text : "<none>";
    }
    // Searches root by root and answers with the first match's own active flag. A dialog found
    // under no root reads as closed, just like a hidden one.
    bool Open(const std::string& dialog) const {
        for (engine::SceneObject* r : world.Roots())
            if (engine::SceneObject* d = r->Find(dialog)) return d->ActiveSelf();
        return false;
    }
    // Presses and releases at the element's centre without stepping a frame, so whatever a test
    // reads straight after a tap happened inside the pointer calls.
    void Tap(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr);
        engine::Vec2 at = o->Get<engine::UiRect>()->CanvasRect().Center();
        // An element that is covered, or not yet grown to its size, would pass the press to
        // something else, so the tap stops here first.
        ASSERT_EQ(engine::UiEvents::HitTest(at), o) << path << " is not the element under its own centre";
        engine::UiEvents::PointerDown(0, at);
        engine::UiEvents::PointerUp(0, at);
    }
    // The level buttons leave through the fader and the loading scene.
    void WaitForScene(const std::string& name) {
        // The name alone cannot prove a change: a replay of Level 3 starts with Level 3 already
        // active. The higher load count tells the reloaded scene from the old one, so call this
        // before the load has happened.
        const int loads = world.GetScenes().LoadCount();
        // At 0.02 s a frame this waits for at most 12 seconds of game time.
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (world.GetScenes().LoadCount() > loads && world.GetScenes().ActiveName() == name) break;
        }
        ASSERT_EQ(world.GetScenes().ActiveName(), name);
        Frame();
    }
    void Items(ItemsType type, int n) { kit::Raise(world, GameItemsEvent(type, n)); }
    game::GameManagerCustom* Gm() const { return game::GameManagerCustom::Instances.Get(); }

    engine::Project saved;
};

TEST_F(StateLevelCommon, StartsWithTheHudCountingAndEveryDialogHidden) {
    // Has to be stored before the load, since the gold counter takes its starting value from it.
    engine::Prefs::Global().SetInt("SumCoins", 120);
    Load(7);
    ASSERT_NE(Gm(), nullptr);
    EXPECT_EQ(Gm()->currentLevel, 7);
    EXPECT_EQ(TextOf("Canvas/HUD/SwordCounter/Text"), "3");
    EXPECT_EQ(TextOf("Canvas/HUD/GoldCounter/Text"), "120");
    EXPECT_TRUE(Find("Canvas/HUD/ButtonShotKnife")->Get<kit::TouchButton>()->Enabled());
    for (const char* d : {"DialogVictory", "DialogFail", "DialogRevivePlayer", "DialogPause", "DialogShop"}) {
        EXPECT_FALSE(Open(d)) << d;
        EXPECT_FALSE(Find(std::string("Canvas/") + d + "Shadow")->ActiveSelf()) << d;
    }
    EXPECT_FLOAT_EQ(Find("Canvas/Toast")->Get<engine::GroupAlpha>()->alpha, 0.f);
    // An empty star slot is hidden by a zero scale, not by its active flag.
    EXPECT_EQ(Find("Canvas/HUD/Stars/Star1/Star")->localScale.x, 0.f);
}

// Traces one level's sums: 3 swords less 3 leave 0, 100 coins plus 15 make 115, and two of three
// stars are collected. The counters are read before any frame runs, so the events must update them
// directly.
TEST_F(StateLevelCommon, ItemsAndLevelEndDriveTheCountersTheSavedKeysAndTheVictoryDialog) {
    engine::Prefs::Global().SetInt("SumCoins", 100);
    Load(7);
    Items(ItemsType::Star, 1);
    Items(ItemsType::Star, 1);
    for (int i = 0; i < 3; ++i) Items(ItemsType::Sword, -1);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 15);
    EXPECT_EQ(TextOf("Canvas/HUD/SwordCounter/Text"), "0");
    EXPECT_FALSE(Find("Canvas/HUD/ButtonShotKnife")->Get<kit::TouchButton>()->Enabled());
    EXPECT_EQ(Find("Canvas/HUD/ButtonShotKnife")->Get<engine::Image>()->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(TextOf("Canvas/HUD/GoldCounter/Text"), "115");
    // Thirty frames let the collected stars grow to full size; the third slot must stay at zero.
    Run(0.6f);
    EXPECT_FLOAT_EQ(Find("Canvas/HUD/Stars/Star2/Star")->localScale.x, 1.f);
    EXPECT_FLOAT_EQ(Find("Canvas/HUD/Stars/Star3/Star")->localScale.x, 0.f);

    kit::GameEvent::Trigger(world, kit::GameEventType::LevelEnd);
    EXPECT_TRUE(Open("DialogVictory"));
    // Profile entries and the star key spell the level without a space, unlike the scene name
    // "Level 7".
    EXPECT_TRUE(services::LevelProfile::IsCompleted("Level7"));
    EXPECT_TRUE(services::LevelProfile::GetBool("Level7", "star_2"));
    EXPECT_FALSE(services::LevelProfile::GetBool("Level7", "star_3"));
    EXPECT_EQ(engine::Prefs::Global().GetInt("StarLevel7"), 2);
    EXPECT_EQ(engine::Prefs::Global().GetInt("SumCoins"), 115);
    EXPECT_EQ(engine::Prefs::Global().GetInt("LevelCurrent"), 7);

    Run(1.46f);  // two stars from 0.5 s, then the buttons until 1.4 s
    EXPECT_TRUE(Find("Canvas/DialogVictory/Root/Stars/Star2/Star")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/DialogVictory/Root/Stars/Star3/Star")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find("Canvas/DialogVictory/Root/ButtonNext")->localScale.x, 1.f);

    engine::RendererOptions options;
    std::string error;
    auto renderer = engine::Renderer::Create(world, options, error);
    // By this point the state checks have run, so a machine without a renderer misses just the
    // screenshot part.
    if (!renderer) GTEST_SKIP() << "no offscreen renderer: " << error;
    const std::string shot = (std::filesystem::temp_directory_path() / "hilt-victory-two-stars.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(shot));
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(renderer->Stats().placeholders, 0) << "a sprite of the dialogs is missing";
}

TEST_F(StateLevelCommon, NextOnTheVictoryDialogLoadsTheFollowingLevel) {
    Load(7);
    kit::GameEvent::Trigger(world, kit::GameEventType::LevelEnd);
    // The dialog's buttons reach full scale at about 1.4 s. An earlier tap could miss the button,
    // which starts at no size.
    Run(1.5f);
    Tap("Canvas/DialogVictory/Root/ButtonNext");
    WaitForScene("Level 8");
    EXPECT_EQ(Gm()->currentLevel, 8);
    EXPECT_EQ(Gm()->Stars, 0);
}

TEST_F(StateLevelCommon, ADeathWithoutCheckpointOpensTheFailDialogWhoseReplayReloadsTheLevel) {
    Load(3);
    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
    // The fail dialog opens some time after the death, and this wait covers that delay. With no
    // checkpoint reached, revival must not be offered.
    Run(1.52f);
    ASSERT_TRUE(Open("DialogFail"));
    EXPECT_FALSE(Open("DialogRevivePlayer"));
    Run(0.6f);
    Tap("Canvas/DialogFail/Root/ButtonReplay");
    WaitForScene("Level 3");
}

// The win and the hero's death can cross (a boss's last volley, a knife still
// in flight): whatever the player then chooses, a level won is won once, and
// nothing of one level's death reaches the next.
TEST_F(StateLevelCommon, AWinAndADeathThatCrossKeepTheWin) {
    // Each case is a script of these steps. Death runs on for only 0.5 s, too short for the fail
    // dialog to open, so an End that follows directly lands between the death and its dialog.
    enum Step { Death, End, Revive, Wait, ReplayFromFail };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool won;
    };
    // The last column says whether the level must count as won. A win holds whether it comes
    // before the death, during the delay or with the fail dialog already up; a death alone must
    // save nothing.
    const Case cases[] = {
        {"win, then death", {End, Death, Wait}, true},
        {"death, then win, then revive", {Death, End, Revive}, true},
        {"death, then win, no checkpoint", {Death, End, Wait}, true},
        {"death, fail dialog up, then win", {Death, Wait, End}, true},
        {"death only", {Death, Wait}, false},
        {"death, replay, then win", {Death, Wait, ReplayFromFail, End}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and one set of preferences, so a win saved by the case before
        // would otherwise make this one pass or fail wrongly.
        ClearProfile();
        engine::Prefs::Global().SetInt("SumCoins", 100);
        Load(3);
        kit::Raise(world, kit::PointsEvent{kit::PointsMethod::Add, 7});
        for (Step step : c.steps) {
            switch (step) {
                case Death:
                    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
                    Run(0.5f);
                    break;
                case End:
                    kit::GameEvent::Trigger(world, kit::GameEventType::LevelEnd);
                    Frame();
                    break;
                case Revive:
                    // A win that arrives while the hero is dead is held back: no dialog yet, and
                    // the saved coins are still 100 although 7 were picked up. Reviving then
                    // releases it.
                    EXPECT_FALSE(Open("DialogVictory"));
                    EXPECT_EQ(engine::Prefs::Global().GetInt("SumCoins"), 100);
                    kit::Raise(world, game::GameCustomEvent(game::GameCustomEventTypes::PlayerRevive));
                    Frame();
                    break;
                case Wait:
                    Run(2.f);
                    break;
                case ReplayFromFail:
                    ASSERT_TRUE(Open("DialogFail"));
                    Tap("Canvas/DialogFail/Root/ButtonReplay");
                    WaitForScene("Level 3");
                    // The reload discards the first 7 points, so they are added again. A win then
                    // saves 107, where points leaking across the reload would give 114.
                    kit::Raise(world, kit::PointsEvent{kit::PointsMethod::Add, 7});
                    break;
            }
        }
        Run(0.5f);
        EXPECT_EQ(Open("DialogVictory"), c.won);
        EXPECT_EQ(Open("DialogFail"), !c.won);
        EXPECT_FALSE(Open("DialogRevivePlayer"));
        // 100 plus 7 exactly once; paying the same win twice would show here as more than 107.
        EXPECT_EQ(engine::Prefs::Global().GetInt("SumCoins"), c.won ? 107 : 100);
        EXPECT_EQ(services::LevelProfile::IsCompleted("Level3"), c.won);
    }
}

TEST_F(StateLevelCommon, ThePauseButtonStopsTimeAndResumeBringsItBack) {
    Load(5);
    Tap("Canvas/HUD/ButtonPause");
    EXPECT_TRUE(Open("DialogPause"));
    EXPECT_TRUE(Gm()->paused);
    // The paused flag is set at once, but the time scale is checked only after 31 frames, once the
    // dialog has had time to open.
    Run(0.62f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    Tap("Canvas/DialogPause/Root/ButtonResume");
    EXPECT_FALSE(Open("DialogPause"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

// Leaving a paused level resumes it first: the fade and the interstitial
// that may come with the level buttons run in a game that is not stopped.
TEST_F(StateLevelCommon, ReplayAndMapFromThePauseDialogResumeBeforeTheyLeave) {
    for (const char* button : {"ButtonReplay", "ButtonMap"}) {
        SCOPED_TRACE(button);
        Load(5);
        Tap("Canvas/HUD/ButtonPause");
        Run(0.62f);
        // Without a stopped clock at this point, the check for a scale of 1 after the tap would
        // prove nothing.
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
        Tap(std::string("Canvas/DialogPause/Root/") + button);
        // Read before the next frame, so the resume must come from the tap itself and not from the
        // scene that loads later.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
        EXPECT_FALSE(Gm()->paused);
        EXPECT_FALSE(Open("DialogPause"));
        WaitForScene(std::string(button) == "ButtonReplay" ? "Level 5" : "WorldMap");
    }
}

TEST_F(StateLevelCommon, TheToastShowsAMessageOverTheHud) {
    Load(2);
    game::Toast* toast = game::Toast::InstanceIfAny();
    ASSERT_NE(toast, nullptr);
    toast->ShowText("Coming Soon !");
    // Gives the fade 26 frames to bring the toast from its hidden alpha of 0 to nearly 1.
    Run(0.52f);
    EXPECT_NEAR(toast->Alpha(), 1.f, 0.01f);
    EXPECT_EQ(TextOf("Canvas/Toast/Text"), "Coming Soon !");
    // The toast never takes a finger meant for the controls below it.
    engine::Vec2 at = Find("Canvas/Toast")->Get<engine::UiRect>()->CanvasRect().Center();
    EXPECT_NE(engine::UiEvents::HitTest(at), Find("Canvas/Toast"));
}

}  // namespace
