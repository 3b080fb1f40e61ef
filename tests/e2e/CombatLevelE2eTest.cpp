// Level 3 through the real executable: its script kills one enemy of each
// kind with sword or knife and wins, whatever the seed of the boxes' drops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the real game headless once per seed with a fixed input script and judges the JSON summary
// it prints. Each seed gets a fresh data directory named by process id and seed, so runs don't
// share a save. The directory must exist before PlayLevel3 is called, because the shell redirects
// stderr into it. Output that isn't JSON comes back as null, which the caller's is_object check
// turns into a failure.
json PlayLevel3(const fs::path& dataDir, int seed) {
    std::string cmd =
        e2e::HiltCommand("--headless --summary --scene \"Level 3\" --input " + std::string(HILT_SOURCE_DIR) +
                         "/content/levels/level-03.input.json --seed " + std::to_string(seed) +
                         " --data-dir " + dataDir.string()) +
        " 2>" + (dataDir / "stderr.txt").string();
    const e2e::Ran r = e2e::Shell(cmd, false);
    EXPECT_EQ(r.exitCode, 0) << cmd;
    json j = json::parse(r.out, nullptr, false);
    return j.is_discarded() ? json() : j;
}

TEST(CombatLevelE2e, LevelThreeIsWonByItsScriptWithOneEnemyOfEachKindKilled) {
    for (int seed : {0, 1, 2}) {
        SCOPED_TRACE(seed);
        fs::path dir = fs::temp_directory_path() /
                       ("hilt-combat-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        fs::remove_all(dir);
        fs::create_directories(dir);
        json s = PlayLevel3(dir, seed);
        ASSERT_TRUE(s.is_object());
        // The default of -1 makes a summary without this key fail as well.
        EXPECT_EQ(s.value("loadErrors", -1), 0);
        const json& open = s["openDialogs"];
        EXPECT_NE(std::find(open.begin(), open.end(), "DialogVictory"), open.end()) << s.dump(1);
        EXPECT_EQ(s["Stars"], 3);
        for (const char* kind : {"snail", "bat", "bee", "spider"}) {
            // Asserted first, because reading a count from an absent kind would throw.
            ASSERT_TRUE(s["enemies"].contains(kind)) << kind << " in " << s["enemies"].dump();
            EXPECT_GE(s["enemies"][kind]["killed"].get<int>(), 1) << kind;
        }
        fs::remove_all(dir);
    }
}

}  // namespace
