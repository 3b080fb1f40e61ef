// Proof that a player's timing wins: each shipped script played with every
// press and release moved a little, as a hand would, through the real
// executable; and the jitter itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"
#include "app/LevelPlayCheck.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kScript = R"([
 {"t": 0.5, "press": "right"},
 {"t": 1.0, "press": "jump"},
 {"t": 1.02, "release": "jump"},
 {"t": 1.03, "press": "jump"},
 {"t": 1.05, "release": "jump"},
 {"t": 2.0, "tap": "ButtonStart"},
 {"t": 3.0, "release": "right"}
])";

TEST(LevelsJitter, MovesEachPressAndReleaseWithinTheBoundAndKeepsEachButtonsOrder) {
    const json original = json::parse(kScript);
    std::map<uint64_t, std::string> bySeed;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        std::string error;
        const std::string text = app::JitteredScript(kScript, 0.08, seed, error);
        ASSERT_TRUE(error.empty()) << error;
        const json moved = json::parse(text);
        ASSERT_EQ(moved.size(), original.size());
        std::map<std::string, double> last;
        for (size_t i = 0; i < moved.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", event " << i);
            const double t0 = original[i]["t"].get<double>(), t = moved[i]["t"].get<double>();
            if (original[i].contains("tap")) {
                EXPECT_EQ(t, t0);  // taps on dialogs wait for the dialog, not for a hand
                continue;
            }
            const std::string button =
                original[i].contains("press") ? original[i]["press"] : original[i]["release"];
            EXPECT_EQ(moved[i].contains("press"), original[i].contains("press"));
            // Within the bound, unless pushed on past the same button's previous event.
            if (last.count(button) && t <= last[button] + 1.0 / 60 + 1e-3) {
                EXPECT_GE(t, last[button] + 1.0 / 60 - 1e-3);
            } else {
                EXPECT_LE(std::abs(t - t0), 0.08 + 1e-3);
            }
            if (last.count(button)) {
                EXPECT_GT(t, last[button]);
            }
            last[button] = t;
        }
        bySeed[seed] = text;
        EXPECT_EQ(app::JitteredScript(kScript, 0.08, seed, error), text);  // a seed replays
    }
    EXPECT_NE(bySeed[1], bySeed[2]);
    std::string error;
    EXPECT_TRUE(app::JitteredScript("{ not a list", 0.05, 1, error).empty());
    EXPECT_FALSE(error.empty());
}

// Every level's script holds at a hand's timing; a level whose script no
// longer does is named by `levels check --play --jitter`.
TEST(LevelsJitter, ScriptsThatHoldAtAHandsTimingKeepHolding) {
    std::string files;
    for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                  35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}) {
        char name[40];
        std::snprintf(name, sizeof name, " content/levels/level-%02d.tmj", n);
        files += name;
    }
    const fs::path home =
        fs::temp_directory_path() / ("hilt-levels-jitter-e2e-" + std::to_string(::getpid()));
    e2e::Ran r = e2e::Shell("cd " + std::string(HILT_SOURCE_DIR) + " && XDG_DATA_HOME=" + home.string() +
                            " " + HILT_BINARY + " levels check --play --jitter 0.05 --runs 4" + files);
    fs::remove_all(home);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("50 levels played 4 times each, 50 won every time"), std::string::npos) << r.out;
}

}  // namespace
