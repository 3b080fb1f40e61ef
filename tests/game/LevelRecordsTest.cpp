// The level records in the save: each best kept on its own, saves from
// before records or from a newer version, and the lines the dialogs show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/LevelRecords.h"

namespace {

using game::LevelRecords;

class LevelRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }
    engine::Prefs prefs;  // in memory
};

TEST_F(LevelRecordsTest, EachBestIsKeptOnItsOwn) {
    struct Win {
        int32_t frames, deaths, coins;
        int32_t bestFrames, fewestDeaths, mostCoins;
        bool newBestTime;
    } wins[] = {
        {1200, 3, 10, 1200, 3, 10, true},   // first win: all three records
        {1500, 0, 25, 1200, 0, 25, false},  // slower, but cleaner and richer
        {1100, 2, 5, 1100, 0, 25, true},    // faster only
        {1100, 1, 5, 1100, 0, 25, false},   // as fast is no new best
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(w.frames);
        game::WinOutcome out = LevelRecords::StoreWin(prefs, 7, w.frames, w.deaths, w.coins);
        EXPECT_EQ(out.NewBestTime(), w.newBestTime);
        game::LevelRecord r = LevelRecords::Get(prefs, 7);
        EXPECT_EQ(r.bestFrames, w.bestFrames);
        EXPECT_EQ(r.fewestDeaths, w.fewestDeaths);
        EXPECT_EQ(r.mostCoins, w.mostCoins);
        EXPECT_EQ(out.after.bestFrames, w.bestFrames);
    }
    EXPECT_FALSE(LevelRecords::Get(prefs, 8).Won()) << "levels keep records of their own";
}

TEST_F(LevelRecordsTest, OldNewerAndUnreadableRecordsLoseNothing) {
    // A save from before records: none, and a first win starts them.
    EXPECT_FALSE(LevelRecords::Get(prefs, 3).Won());
    EXPECT_EQ(LevelRecords::Get(prefs, 3).mostCoins, -1);

    // A newer version's record: the known fields read, its own fields survive a win.
    prefs.SetRecord(LevelRecords::kTable, "Level4",
                    R"({"v":9,"time":900,"deaths":1,"coins":7,"splits":[1,2]})");
    EXPECT_EQ(LevelRecords::Get(prefs, 4).bestFrames, 900);
    LevelRecords::StoreWin(prefs, 4, 1000, 0, 8);
    const std::string kept = prefs.GetRecord(LevelRecords::kTable, "Level4");
    EXPECT_NE(kept.find("\"splits\":[1,2]"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\"v\":9"), std::string::npos) << kept;
    EXPECT_EQ(LevelRecords::Get(prefs, 4).bestFrames, 900);
    EXPECT_EQ(LevelRecords::Get(prefs, 4).fewestDeaths, 0);

    // Unreadable or hostile values count as none, never as a record.
    for (const char* bad :
         {"not json", "[1,2]", R"({"time":-5})", R"({"time":"fast"})", R"({"time":1e12})"}) {
        SCOPED_TRACE(bad);
        prefs.SetRecord(LevelRecords::kTable, "Level5", bad);
        EXPECT_FALSE(LevelRecords::Get(prefs, 5).Won());
        LevelRecords::StoreWin(prefs, 5, 600, 0, 1);
        EXPECT_EQ(LevelRecords::Get(prefs, 5).bestFrames, 600);
    }
}

TEST_F(LevelRecordsTest, RecordsAndTotalsSurviveReopeningTheSave) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hilt-records-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    ASSERT_TRUE(prefs.Open(file.string()));
    LevelRecords::StoreWin(prefs, 12, 3000, 2, 40);
    LevelRecords::AddPlayed(prefs, 3000, 2);
    LevelRecords::AddPlayed(prefs, 500, 1);
    prefs.Close();
    engine::Prefs again;
    ASSERT_TRUE(again.Open(file.string()));
    EXPECT_EQ(LevelRecords::Get(again, 12).bestFrames, 3000);
    EXPECT_EQ(again.GetInt(LevelRecords::STAT_FRAMES), 3500);
    EXPECT_EQ(again.GetInt(LevelRecords::STAT_DEATHS), 3);
    again.Close();
    std::filesystem::remove(file);
}

TEST_F(LevelRecordsTest, TimesAndLines) {
    struct Case {
        int32_t frames;
        const char* text;
    } cases[] = {{-1, "--:--"},   {0, "0:00.00"},    {59, "0:00.98"},
                 {60, "0:01.00"}, {3930, "1:05.50"}, {216000, "60:00.00"}};
    for (const Case& c : cases) EXPECT_EQ(LevelRecords::FormatTime(c.frames), c.text);

    game::WinOutcome first;
    first.frames = 1200;
    first.after = {1200, 0, 10};
    EXPECT_EQ(LevelRecords::VictoryLine(first), "TIME 0:20.00   NEW BEST!");
    game::WinOutcome slower;
    slower.frames = 1500;
    slower.before = slower.after = {1200, 0, 10};
    EXPECT_EQ(LevelRecords::VictoryLine(slower), "TIME 0:25.00   BEST 0:20.00");
    EXPECT_EQ(LevelRecords::BriefingLine({}), "");
    EXPECT_EQ(LevelRecords::BriefingLine({1200, 2, 31}), "BEST 0:20.00   DEATHS 2   COINS 31");
}

}  // namespace
