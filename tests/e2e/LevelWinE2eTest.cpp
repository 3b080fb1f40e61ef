// Every level of the build list played by its own input script through the
// executable, one test per level (the list is read from content/project.json,
// so a new level joins by being added there): the victory dialog, three
// stars saved under "StarLevelN" and the level's gold added to "SumCoins".
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SaveE2e.h"
#include "ShellRun.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Turns the build list into test parameters, and checks the numbering of that same list in a
// separate test. Each level gets a scratch folder of its own: the save there is seeded with some
// gold, the executable plays the script against it as a child process, and then both its JSON
// summary and the reopened save are compared with what a win should leave. Seeding must come
// before the run and the second look after it, as both use the same hilt.db.
struct BuiltLevel {
    int number = 0;
    std::string scene, map, script;
};

// The build list's levels ("Level n" with a map), as the game finds them.
std::vector<BuiltLevel> BuiltLevels() {
    std::vector<BuiltLevel> levels;
    std::ifstream file(std::string(HILT_SOURCE_DIR) + "/content/project.json");
    // Parsing without exceptions turns a missing or malformed file into an empty list, which the
    // numbering test below reports as a failure.
    const json project = json::parse(file, nullptr, false);
    if (project.is_discarded()) return levels;
    for (const json& e : project["buildList"]) {
        const std::string name = e.value("name", "");
        if (!e.contains("map") || name.rfind("Level ", 0) != 0) continue;
        BuiltLevel l;
        // Skips the six characters of "Level ", so "Level 12" gives 12; a name with no digits
        // there gives 0, which the numbering test rejects.
        l.number = std::atoi(name.c_str() + 6);
        l.scene = name;
        l.map = "content/" + e["map"].get<std::string>();
        // For example, content/levels/level-02.tmj becomes content/levels/level-02.input.json.
        l.script = fs::path(l.map).replace_extension("").string() + ".input.json";
        levels.push_back(l);
    }
    return levels;
}

class LevelWin : public ::testing::TestWithParam<BuiltLevel> {
protected:
    void SetUp() override {
        // The level number and process id keep tests running in parallel out of each other's
        // saves.
        dataDir = fs::temp_directory_path() /
                  ("hilt-levelwin-" + std::to_string(GetParam().number) + "-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    template <class Fn>
    void WithSave(Fn use) {
        e2e::WithSave(dataDir / "hilt.db", use);
    }

    fs::path dataDir;
};

constexpr int kGoldBefore = 120;  // so the test sees gold added, not gold set
constexpr int kFlatGoldLevel = 20;

TEST_P(LevelWin, ItsScriptWinsItWithThreeStarsAndItsGold) {
    const BuiltLevel& level = GetParam();
    ASSERT_TRUE(fs::exists(std::string(HILT_SOURCE_DIR) + "/" + level.script)) << level.script;
    WithSave([](engine::Prefs& p) { p.SetInt("SumCoins", kGoldBefore); });

    // The script path is relative to the repository, hence the cd; stderr goes to a file so it can
    // be quoted when a check fails.
    const std::string cmd = "cd " + std::string(HILT_SOURCE_DIR) + " && " +
                            e2e::HiltCommand("--headless --summary --scene \"" + level.scene + "\" --input " +
                                             level.script + " --data-dir " + dataDir.string()) +
                            " 2>" + (dataDir / "stderr.txt").string();
    const e2e::Ran r = e2e::Shell(cmd, false);
    std::ifstream errFile(dataDir / "stderr.txt");
    const std::string err((std::istreambuf_iterator<char>(errFile)), {});
    ASSERT_EQ(r.exitCode, 0) << cmd << "\n" << err;
    const json s = json::parse(r.out, nullptr, false);
    ASSERT_FALSE(s.is_discarded()) << r.out;

    EXPECT_EQ(s["scene"], level.scene);
    EXPECT_EQ(s.value("loadErrors", -1), 0) << err;
    const json& open = s["openDialogs"];
    EXPECT_NE(std::find(open.begin(), open.end(), "DialogVictory"), open.end())
        << level.scene << " is not won by " << level.script << ": " << s.dump(1);
    EXPECT_EQ(s["Stars"], 3) << "stars collected in the run";
    ASSERT_TRUE(s["levelPoints"].is_number());
    // Level 20 must add 500 whatever its points; elsewhere 300 points on top of the seeded 120
    // must save 420.
    const int added = level.number == kFlatGoldLevel ? 500 : s["levelPoints"].get<int>();
    EXPECT_EQ(s["savedGold"], kGoldBefore + added);

    const std::string n = std::to_string(level.number);
    WithSave([&](engine::Prefs& prefs) {
        EXPECT_EQ(prefs.GetInt("StarLevel" + n), 3);
        EXPECT_EQ(prefs.GetInt("SumCoins"), kGoldBefore + added);
        // Profile keys have no space ("Level3"), unlike the scene name ("Level 3").
        EXPECT_TRUE(services::LevelProfile::IsCompleted("Level" + n));
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(services::LevelProfile::GetBool("Level" + n, "star_" + std::to_string(i))) << i;
    });
}

// GoogleTest names must be unique and without spaces, so they are built from the number, not the
// scene name.
INSTANTIATE_TEST_SUITE_P(BuildList, LevelWin, ::testing::ValuesIn(BuiltLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.number); });

TEST(LevelWinList, TheBuildListNamesLevelsInOrderFromOne) {
    const std::vector<BuiltLevel> levels = BuiltLevels();
    ASSERT_FALSE(levels.empty()) << "content/project.json names no levels";
    // A gap, a duplicate or a swapped pair fails here, since entry 0 must be level 1.
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].number, static_cast<int>(i) + 1);
}

}  // namespace
