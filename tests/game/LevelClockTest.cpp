// The level's clock: frames of play, slow time in full, no pause, stopped
// by the win, which goes into the level's records and the totals.
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "engine/core/Time.h"
#include "game/state/LevelClock.h"
#include "game/state/LevelRecords.h"
#include "kit/events/GameEvent.h"
#include "kit/managers/GameManager.h"

namespace {

// Runs a LevelClock frame by frame in a test world and checks what it counts, when it stops and
// what it leaves in the global prefs. One test plays on to a win, the other destroys the clock's
// holder without one, and both read the record and the totals back. Win freezes the frames and
// deaths, so whatever should count has to happen before it.
class LevelClockTest : public gametest::StateTestWorld {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(LevelClockTest, CountsFramesOfPlayOnlyAndStopsAtTheWin) {
    auto* gm = Make("GameManager")->Add<kit::GameManager>();
    auto* clock = Make("LevelRecords")->Add<game::LevelClock>();
    Frame();  // starts
    // Later checks use the difference from here, so it does not matter whether the starting frame
    // was counted.
    const int32_t start = clock->Frames();
    Frames(10);
    EXPECT_EQ(clock->Frames() - start, 10);
    engine::Time::SetTimeScale(0.5f);  // slow time counts as played
    Frames(10);
    EXPECT_EQ(clock->Frames() - start, 20);
    engine::Time::SetTimeScale(0);  // stopped time does not
    Frames(10);
    EXPECT_EQ(clock->Frames() - start, 20);
    engine::Time::SetTimeScale(1);
    gm->paused = true;  // nor the pause's opening half second
    Frames(10);
    EXPECT_EQ(clock->Frames() - start, 20);
    gm->paused = false;
    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
    EXPECT_EQ(clock->Deaths(), 2);

    clock->Win(4, 17);
    const int32_t won = clock->Frames();
    ASSERT_NE(clock->Outcome(), nullptr);
    EXPECT_TRUE(clock->Outcome()->NewBestTime());
    Frames(10);
    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
    EXPECT_EQ(clock->Frames(), won) << "the clock stops at the win";
    EXPECT_EQ(clock->Deaths(), 2);
    clock->Win(4, 99);  // a second end changes nothing
    // Still 17 coins and not 99: the second Win did not reach the record.
    const game::LevelRecord r = game::LevelRecords::Get(engine::Prefs::Global(), 4);
    EXPECT_EQ(r.bestFrames, won);
    EXPECT_EQ(r.fewestDeaths, 2);
    EXPECT_EQ(r.mostCoins, 17);
    // Equal to this one run only because the totals start from nothing.
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::LevelRecords::STAT_FRAMES), won);
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::LevelRecords::STAT_DEATHS), 2);
}

TEST_F(LevelClockTest, ALevelLeftUnwonStillAddsToTheTotals) {
    engine::SceneObject* holder = Make("LevelRecords");
    holder->Add<game::LevelClock>();
    Frames(30);
    kit::GameEvent::Trigger(world, kit::GameEventType::PlayerDeath);
    world.Destroy(holder);
    Frame();
    // One less than the 30 frames run, as the first may go to starting the clock.
    EXPECT_GE(engine::Prefs::Global().GetInt(game::LevelRecords::STAT_FRAMES), 29);
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::LevelRecords::STAT_DEATHS), 1);
    // An unwon level adds to the totals but gets no record.
    EXPECT_FALSE(game::LevelRecords::Get(engine::Prefs::Global(), 1).Won());
}

}  // namespace
