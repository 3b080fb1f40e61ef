// The world map as the level progress leaves it, through the executable: a
// fresh save opens Level 2 only once Level 1 is won, and with every level of
// the build list won each icon shows its three stars and the icon after the
// last built level answers "Coming Soon !" (it is 51 once all fifty ship).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game runs as a process of its own, so progress passes from one run to the next through the
// files in dataDir alone. A test therefore reads as a sequence of runs on one save.
class WorldMapProgress : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() / ("hilt-mapprogress-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // A headless run from the repository in this test's save; its summary.
    json Run(const std::string& args) {
        // Changing to the source folder lets the tests name scripts as content/levels/... paths.
        // Error output goes to a file so that standard output holds the JSON summary and nothing
        // that would spoil parsing it.
        const std::string cmd =
            "cd " + std::string(HILT_SOURCE_DIR) + " && " +
            e2e::HiltCommand("--headless --summary --data-dir " + dataDir.string() + " " + args) + " 2>" +
            (dataDir / "stderr.txt").string();
        const e2e::Ran r = e2e::Shell(cmd, false);
        EXPECT_EQ(r.exitCode, 0) << cmd;
        // With exceptions off, bad output gives a discarded value instead of a throw. It is
        // returned as null, which callers test with ASSERT_FALSE before they look inside; an
        // ASSERT cannot stand here, since it needs a function that returns void.
        json j = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << cmd << "\n" << r.out;
        return j.is_discarded() ? json() : j;
    }
    // The map for two seconds, with a tap on one icon after the first.
    json MapTapping(const std::string& icon) {
        // The tap comes at second 1 of a run of 2, which leaves a second for the dialog or toast
        // to appear before the summary is taken.
        std::ofstream(dataDir / "tap.json") << json::array({{{"t", 1}, {"tap", icon}}}).dump();
        return Run("--scene WorldMap --seconds 2 --input " + (dataDir / "tap.json").string());
    }
    // Returns a reference into the summary, so the summary must outlive it, or a lasting null when
    // no icon has that number. Indexing that null by a key throws, so callers check is_null()
    // first wherever the icon may be absent.
    static const json& Icon(const json& summary, int number) {
        static const json none;
        for (const json& icon : summary["mapIcons"])
            if (icon["number"] == number) return icon;
        return none;
    }
    static bool Open(const json& s, const std::string& dialog) {
        const json& open = s["openDialogs"];
        return open.is_array() && std::find(open.begin(), open.end(), dialog) != open.end();
    }
    static bool Toasted(const json& s, const std::string& text) {
        const json& t = s["toasts"];
        return t.is_array() && std::find(t.begin(), t.end(), text) != t.end();
    }
    // Counts build list entries that have a map and a name beginning with "Level ". The test uses
    // the count as the number of the last level, which holds as long as the built levels are
    // numbered from 1 without gaps.
    static int BuiltLevels() {
        std::ifstream file(std::string(HILT_SOURCE_DIR) + "/content/project.json");
        const json project = json::parse(file);
        int n = 0;
        for (const json& e : project["buildList"])
            if (e.contains("map") && e.value("name", "").rfind("Level ", 0) == 0) ++n;
        return n;
    }

    fs::path dataDir;
};

TEST_F(WorldMapProgress, AFreshSaveOpensLevelTwoOnlyOnceLevelOneIsWon) {
    // The same tap is made before and after the win, so a different answer comes from the save and
    // not from the input.
    json fresh = MapTapping("Level2");
    ASSERT_FALSE(fresh.is_null());
    EXPECT_EQ(Icon(fresh, 1)["locked"], false);
    EXPECT_EQ(Icon(fresh, 2)["locked"], true);
    EXPECT_FALSE(Open(fresh, "DialogQuest")) << "a locked icon opened its briefing";

    json won = Run("--scene \"Level 1\" --input content/levels/level-01.input.json");
    ASSERT_FALSE(won.is_null());
    ASSERT_TRUE(Open(won, "DialogVictory")) << won.dump(1);

    json after = MapTapping("Level2");
    ASSERT_FALSE(after.is_null());
    EXPECT_EQ(Icon(after, 1)["stars"], 3);
    EXPECT_EQ(Icon(after, 2)["locked"], false);
    // Winning one level opens one more: level 3 stays locked until level 2 is won.
    EXPECT_EQ(Icon(after, 3)["locked"], true);
    EXPECT_TRUE(Open(after, "DialogQuest")) << after.dump(1);
}

TEST_F(WorldMapProgress, WithEveryBuiltLevelWonEachIconShowsItsStarsAndTheNextIsComingSoon) {
    const int built = BuiltLevels();
    ASSERT_GE(built, 1);
    {
        // Writes the save directly instead of playing every level. The store is opened on this
        // test's file before the progress is set, and committed and closed before the executable
        // opens that file.
        engine::Prefs& prefs = engine::Prefs::Global();
        std::string error;
        ASSERT_TRUE(prefs.Open((dataDir / "hilt.db").string(), &error)) << error;
        for (int n = 1; n <= built; ++n) {
            const std::string entry = "Level" + std::to_string(n);
            services::LevelProfile::SetCompleted(entry, true);
            for (int i = 1; i <= 3; ++i)
                services::LevelProfile::SetBool(entry, "star_" + std::to_string(i), true);
            // The star count has a key of its own beside the three star marks, so both are
            // written, as 3 marks and the number 3.
            prefs.SetInt("StarLevel" + std::to_string(n), 3);
        }
        prefs.Commit();
        prefs.Close();
    }
    const int next = built + 1;
    json s = MapTapping("Level" + std::to_string(next));
    ASSERT_FALSE(s.is_null());
    ASSERT_TRUE(s["mapIcons"].is_array()) << s.dump(1);
    for (int n = 1; n <= built; ++n) {
        SCOPED_TRACE("icon " + std::to_string(n));
        EXPECT_EQ(Icon(s, n)["locked"], false);
        EXPECT_EQ(Icon(s, n)["stars"], 3);
    }
    // The map may have no icon past the last built level, and then there is nothing to tap and
    // these checks are skipped.
    if (!Icon(s, next).is_null()) {
        EXPECT_EQ(Icon(s, next)["stars"], 0);
        EXPECT_TRUE(Toasted(s, "Coming Soon !")) << s.dump(1);
        EXPECT_FALSE(Open(s, "DialogQuest")) << "a briefing for a level that is not built";
    }
    // The level before this one is not won, so this icon must be locked rather than answer "Coming
    // Soon !".
    if (!Icon(s, next + 1).is_null()) {
        EXPECT_EQ(Icon(s, next + 1)["locked"], true);
    }
}

}  // namespace
