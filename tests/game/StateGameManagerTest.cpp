/*
 * Drives the game manager through events and checks what it stores, which dialogs open and how
 * time runs. A test builds a level, raises events or calls the manager directly, then lets frames
 * pass, since a pause stops time and a death opens its dialog only after a delay. The tables cover
 * level ends, pauses, ways to resume and deaths; the single tests cover what happens between them,
 * such as leaving a level with a delay still running. Preferences and saved stars must be set
 * before the event that reads them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StateLevelWorld.h"
#include "engine/core/Time.h"
#include "game/state/GameCustomEvent.h"
#include "game/state/GameItemsEvent.h"
#include "kit/events/EventBus.h"
#include "kit/events/GameEvent.h"
#include "kit/events/PointsEvent.h"

using game::GameCustomEvent;
using game::GameCustomEventTypes;
using game::GameItemsEvent;
using game::GameManagerCustom;
using game::ItemsType;
using kit::GameEventType;

namespace {

// Shortens the two kinds of event used throughout: item changes for the counters and game events
// for the flow of a level.
class StateGameManager : public gametest::StateLevelWorld {
protected:
    void Items(ItemsType type, int number) { kit::Raise(world, GameItemsEvent(type, number)); }
    void Game(GameEventType type) { kit::GameEvent::Trigger(world, type); }
};

// ---- level end ----

struct LevelEndCase {
    const char* name;
    int level;
    int starsCollected;
    int points;
    // Gold already saved before the level; the points of the run are added to it, except on level
    // 20.
    int goldBefore;
    bool earlierStars[3];  // the profile's stars from an earlier run
    bool expectStars[3];
    // The stars of this run alone, at most 3, even where the profile keeps more from an earlier
    // run.
    int expectStarLevel;
    int expectGold;
};

class StateLevelEnd : public StateGameManager, public ::testing::WithParamInterface<LevelEndCase> {};

// Sets up an earlier save, plays the level by events and ends it, then checks the profile, the
// preferences and the dialog straight away, with no frame in between.
TEST_P(StateLevelEnd, StoresCompletionStarsGoldAndOpensTheVictoryDialog) {
    const LevelEndCase& c = GetParam();
    const std::string entry = "Level" + std::to_string(c.level);
    // The array counts from 0 but the stored names from 1, so index 0 is star_1.
    for (int i = 0; i < 3; ++i)
        if (c.earlierStars[i]) services::LevelProfile::SetBool(entry, "star_" + std::to_string(i + 1), true);
    engine::Prefs::Global().SetInt("SumCoins", c.goldBefore);
    BuildLevel(c.level);
    for (int i = 0; i < c.starsCollected; ++i) Items(ItemsType::Star, 1);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, c.points);

    Game(GameEventType::LevelEnd);

    EXPECT_TRUE(services::LevelProfile::IsCompleted(entry));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ProfileStar(entry, i + 1), c.expectStars[i]) << "star_" << i + 1;
    EXPECT_EQ(Pref("StarLevel" + std::to_string(c.level)), c.expectStarLevel);
    // The key has no space before the number; a second key with one must not appear.
    EXPECT_FALSE(engine::Prefs::Global().HasKey("StarLevel " + std::to_string(c.level)));
    EXPECT_EQ(Pref("SumCoins"), c.expectGold);
    EXPECT_EQ(Pref("LevelCurrent"), c.level);
    EXPECT_TRUE(victory.Open());
    EXPECT_TRUE(victory.shadow->ActiveSelf());
}

// In NoStars 100 gold and 12 points give 112. Level 20 pays a fixed 500 instead of its 40 points,
// so 120 becomes 620, and its single star counts as 3. In BetterEarlierRunIsKept the profile keeps
// all three stars while the run's own count is 1. Adding 100 to INT_MAX - 10 would overflow an
// int, so the sum stops at INT_MAX.
const LevelEndCase kLevelEnds[] = {
    {"NoStars", 7, 0, 12, 100, {}, {false, false, false}, 0, 112},
    {"TwoStars", 7, 2, 30, 0, {}, {true, true, false}, 2, 30},
    {"BetterEarlierRunIsKept", 7, 1, 0, 5, {true, true, true}, {true, true, true}, 1, 5},
    {"Level20CountsThreeStarsAndPays500", 20, 1, 40, 120, {}, {true, true, true}, 3, 620},
    {"MoreStarPickupsThanTheProfileHolds", 7, 5, 0, 0, {}, {true, true, true}, 3, 0},
    {"GoldStopsAtTheTopInsteadOfWrapping", 7, 0, 100, INT_MAX - 10, {}, {false, false, false}, 0, INT_MAX},
};
INSTANTIATE_TEST_SUITE_P(Cases, StateLevelEnd, ::testing::ValuesIn(kLevelEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateGameManager, Level20SetsStarsToThreeWhateverWasCollected) {
    BuildLevel(20);
    // Level 20 starts with no swords, unlike the levels below, which start with 3.
    EXPECT_EQ(Gm()->Swords, 0);
    Game(GameEventType::LevelEnd);
    EXPECT_EQ(Gm()->Stars, 3);
}

// ---- counters ----

TEST_F(StateGameManager, ResetItemTakesTheLevelFromTheBuildPosition) {
    BuildLevel(7);
    EXPECT_EQ(Gm()->currentLevel, 7);
    EXPECT_EQ(Gm()->Swords, 3);
    EXPECT_EQ(Gm()->Stars, 0);
}

// Numbers in item events are changes, not totals: 3 swords and -1 give 2, and the label follows at
// once.
TEST_F(StateGameManager, ItemsEventsMoveTheCountersAndOtherTypesAreIgnored) {
    BuildLevel(3);
    Items(ItemsType::Sword, -1);
    EXPECT_EQ(Gm()->Swords, 2);
    EXPECT_EQ(swordText->text, "2");
    Items(ItemsType::Sword, 1);
    Items(ItemsType::Star, 1);
    EXPECT_EQ(Gm()->Swords, 3);
    EXPECT_EQ(Gm()->Stars, 1);
    // A type that belongs to neither counter, with a number large enough to show if it were added
    // to one.
    Items(static_cast<ItemsType>(7), 5);
    EXPECT_EQ(Gm()->Swords, 3);
    EXPECT_EQ(Gm()->Stars, 1);
    // Unlike an event, SetSword gives the total itself, and it also refreshes the label.
    Gm()->SetSword(9);
    EXPECT_EQ(swordText->text, "9");
}

TEST_F(StateGameManager, LevelStartAndRespawnEventsChangeNothing) {
    BuildLevel(4);
    Items(ItemsType::Star, 1);
    Game(GameEventType::LevelStart);
    Game(GameEventType::Respawn);
    Run(2.f);
    EXPECT_EQ(Gm()->Stars, 1);
    EXPECT_EQ(Gm()->Swords, 3);
    // The current level is saved at level end, so starting or respawning must not write it.
    EXPECT_FALSE(engine::Prefs::Global().HasKey("LevelCurrent"));
    for (auto* d : {&victory, &fail, &pause, &revive}) EXPECT_FALSE(d->Open());
}

// ---- where game managers live ----

TEST_F(StateGameManager, TheFirstManagerStaysAcrossLevelsAndLaterOnesRemoveThemselves) {
    BuildLevel(1);
    // Held as a Ref because it can tell whether its target still exists, which the checks after
    // the frame depend on.
    engine::Ref<GameManagerCustom> first = Gm();
    EXPECT_EQ(kit::GameManager::Instance(), first.Get());
    BuildLevel(2);  // the level scene brings its own manager
    GameManagerCustom* second = MakeGameManager();
    engine::Ref<engine::SceneObject> secondObject = second->Object();
    // Raised before the frame that removes the second manager, while both are still there, so a
    // double count would show.
    Items(ItemsType::Star, 1);
    EXPECT_EQ(Gm(), first.Get());
    EXPECT_EQ(first->Stars, 1);  // counted once
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_TRUE(first);
    // The surviving manager has taken on the new level's number although it was made in level 1.
    EXPECT_EQ(first->currentLevel, 2);
}

TEST_F(StateGameManager, AskingForTheOlderAdsInterstitialAtStart) {
    Enter(5);
    // The ads object has to be in place before the manager, which makes its request as it starts.
    auto* ads = Make("Ads")->Add<gametest::TestOlderAds>();
    MakeGameManager();
    Frame();
    EXPECT_EQ(ads->requests, 1);
}

// ---- pause ----

struct PauseCase {
    const char* name;
    float timeScale;  // before the request
    kit::PauseMethod method;
    bool withHud;
    bool expectDialog;
    float expectScaleLater;  // 0.6 s later
    bool expectPaused;
};

class StatePause : public StateGameManager, public ::testing::WithParamInterface<PauseCase> {};

// Each request toggles the characters exactly once. As the player starts out unpaused, it ends up
// Paused in all four cases, even in the one where time is set running again.
TEST_P(StatePause, TogglesCharactersOnceAndStopsTimeOnlyFromThePauseMenu) {
    const PauseCase& c = GetParam();
    BuildLevel(6, c.withHud);
    // Stands for a game already stopped, where a pause request means resume.
    if (c.timeScale == 0) Gm()->SetTimeScale(0);
    Frame();
    Gm()->Pause(c.method);
    EXPECT_EQ(pause.Open(), c.expectDialog);
    EXPECT_EQ(Gm()->paused, c.expectPaused);
    EXPECT_EQ(player->conditionState.CurrentState(), kit::CharacterConditions::Paused);
    if (c.expectDialog) {
        // Time must still run 0.4 s after the request, so that the dialog can play its opening;
        // the stop comes later.
        Run(0.4f);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << "the dialog opens with time running";
    }
    Run(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.expectScaleLater);
}

// Only the first case stops time, as it needs a running game, the pause menu and a HUD. The
// inventory and the level without a HUD mark the game as paused but leave the scale at 1 and open
// no dialog. With time already at 0 the request resumes instead, so paused ends up false.
const PauseCase kPauses[] = {
    {"WhileRunning", 1, kit::PauseMethod::PauseMenu, true, true, 0, true},
    {"WhileStoppedResumes", 0, kit::PauseMethod::PauseMenu, true, false, 1, false},
    {"InventoryOpensNothing", 1, kit::PauseMethod::Inventory, true, false, 1, true},
    {"WithoutHudManager", 1, kit::PauseMethod::PauseMenu, false, false, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, StatePause, ::testing::ValuesIn(kPauses),
                         [](const auto& info) { return std::string(info.param.name); });

// Each way back from a full pause closes the dialog, restores time and
// toggles the characters back once; a later frame does not stop time again.
enum class Resume { PauseEvent, UnPauseEvent, PauseCall };
struct ResumeCase {
    const char* name;
    Resume how;
};

class StateResume : public StateGameManager, public ::testing::WithParamInterface<ResumeCase> {};

// Waits 0.6 s so that the delayed stop has taken effect, and asserts the full pause first;
// otherwise the checks after resuming could pass without anything having been undone.
TEST_P(StateResume, ClosesTheDialogRestoresTimeAndGivesTheCharactersBack) {
    BuildLevel(6);
    Game(GameEventType::Pause);
    Run(0.6f);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    ASSERT_TRUE(pause.Open());
    ASSERT_EQ(player->conditionState.CurrentState(), kit::CharacterConditions::Paused);
    switch (GetParam().how) {
        case Resume::PauseEvent:
            Game(GameEventType::Pause);
            break;
        case Resume::UnPauseEvent:
            Game(GameEventType::UnPause);
            break;
        case Resume::PauseCall:
            Gm()->Pause(kit::PauseMethod::PauseMenu);
            break;
    }
    EXPECT_FALSE(pause.Open());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(Gm()->paused);
    EXPECT_EQ(player->conditionState.CurrentState(), kit::CharacterConditions::Normal);
    // Waits once more for as long as a stop takes to arrive, to show that none is still on its
    // way.
    Run(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(pause.Open());
    EXPECT_EQ(player->conditionState.CurrentState(), kit::CharacterConditions::Normal);
}

const ResumeCase kResumes[] = {
    {"ASecondPauseEvent", Resume::PauseEvent},
    {"AnUnpauseEvent", Resume::UnPauseEvent},
    {"ASecondPauseRequest", Resume::PauseCall},
};
INSTANTIATE_TEST_SUITE_P(Cases, StateResume, ::testing::ValuesIn(kResumes),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause is still pending after 0.2 s, so the resume has only to cancel it. Time must then stay
// at the 0.5 that was in force before, not go to 1.
TEST_F(StateGameManager, AResumeWithinTheOpeningHalfSecondCallsOffTheStop) {
    BuildLevel(6);
    Gm()->SetTimeScale(0.5f);  // a slow-time pickup in force
    Game(GameEventType::Pause);
    Run(0.2f);
    EXPECT_TRUE(Gm()->IsPausePending());
    Game(GameEventType::UnPause);
    EXPECT_FALSE(Gm()->IsPausePending());
    Run(1.f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(pause.Open());
}

// The second event arrives while time still runs, so it does not count as a resume. If both had
// stopped time separately, a single resume would not be enough.
TEST_F(StateGameManager, TwoQuickPausesStopTimeOnceSoOneResumeRestoresIt) {
    BuildLevel(6);
    Game(GameEventType::Pause);
    Run(0.1f);
    Game(GameEventType::Pause);
    Run(0.6f);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    Game(GameEventType::UnPause);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

// The stop was due about half a second after the event; 0.1 s in the old level and 0.6 s in the
// new one take the test past that moment.
TEST_F(StateGameManager, APauseLeftBehindByALevelDoesNotStopTheNextScene) {
    BuildLevel(6);
    Game(GameEventType::Pause);
    Run(0.1f);
    BuildLevel(7);
    Run(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

// ---- death and revive ----

struct DeathCase {
    const char* name;
    bool checkpoint;
    bool expectRevive;
};
class StateDeath : public StateGameManager, public ::testing::WithParamInterface<DeathCase> {};

// The dialog is due after 1.5 s: at 1.4 s neither may be open, and at 1.52 s exactly one is,
// revive if a checkpoint was reached and fail if not.
TEST_P(StateDeath, OpensReviveOrFailOneAndAHalfSecondsLater) {
    BuildLevel(8);
    engine::SceneObject* cp = Make("Checkpoint");
    if (GetParam().checkpoint) levelManager->SetCurrentCheckpoint(cp->Add<kit::Checkpoint>());
    Game(GameEventType::PlayerDeath);
    Run(1.4f);
    EXPECT_FALSE(revive.Open());
    EXPECT_FALSE(fail.Open());
    Run(0.12f);
    EXPECT_EQ(revive.Open(), GetParam().expectRevive);
    EXPECT_EQ(fail.Open(), !GetParam().expectRevive);
}

const DeathCase kDeaths[] = {{"WithCheckpoint", true, true}, {"WithoutCheckpoint", false, false}};
INSTANTIATE_TEST_SUITE_P(Cases, StateDeath, ::testing::ValuesIn(kDeaths),
                         [](const auto& info) { return std::string(info.param.name); });

// In all 2 s pass, well beyond the 1.5 s delay, so a leftover timer would have opened the dialog
// by now.
TEST_F(StateGameManager, ADeathInALevelLeftBeforeTheDelayOpensNothingInTheNext) {
    BuildLevel(8);
    Game(GameEventType::PlayerDeath);
    Run(0.5f);
    BuildLevel(9);
    Run(1.5f);
    EXPECT_FALSE(fail.Open());
}

TEST_F(StateGameManager, ReviveClosesTheDialogAndRespawnsThePlayerAtTheCheckpoint) {
    BuildLevel(8);
    engine::SceneObject* cp = Make("Checkpoint");
    cp->localPosition = {12, 3, 0};
    levelManager->SetCurrentCheckpoint(cp->Add<kit::Checkpoint>());
    // The player is put into the dead states by hand, so that the revive has something to undo:
    // Dead must become Normal and Null must become Idle.
    player->conditionState.ChangeState(kit::CharacterConditions::Dead);
    player->movementState.ChangeState(kit::MovementStates::Null);
    Game(GameEventType::PlayerDeath);
    Run(1.6f);
    ASSERT_TRUE(revive.Open());

    // An event of another type must leave the dialog open; only PlayerRevive closes it.
    kit::Raise(world, GameCustomEvent(GameCustomEventTypes::Null));
    EXPECT_TRUE(revive.Open());
    kit::Raise(world, GameCustomEvent(GameCustomEventTypes::PlayerRevive));
    EXPECT_FALSE(revive.Open());
    EXPECT_EQ(player->movementState.CurrentState(), kit::MovementStates::Idle);
    EXPECT_EQ(player->conditionState.CurrentState(), kit::CharacterConditions::Normal);
    EXPECT_EQ(player->Object()->Position().x, 12.f);
    engine::SceneObject* effect = world.FindByName("ReviveEffect");
    ASSERT_NE(effect, nullptr);
    // The effect appears at 11.5, 1.3, which is 0.5 to the left of the checkpoint at 12, 3 and 1.7
    // below it.
    EXPECT_NEAR(effect->Position().x, 11.5f, 1e-4f);
    EXPECT_NEAR(effect->Position().y, 1.3f, 1e-4f);
}

}  // namespace
