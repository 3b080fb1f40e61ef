// Sound choices through the real executable: switched off on the menu, still
// off after a restart, in the menu and in a level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SoundSettingsE2e : public ::testing::Test {
protected:
    void SetUp() override {
        // The name holds only the process id, so tests of one process use the same path in turn.
        // Clearing it here and in TearDown keeps one test's save from reaching the next.
        dir = fs::temp_directory_path() / ("hilt-sound-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of `args` with the shared save and the taps; the summary, or null.
    json Run(const std::string& args, const json& taps) {
        std::ofstream(dir / "script.json") << taps.dump();
        std::string cmd =
            e2e::HiltCommand("--headless --summary " + args + " --input " + (dir / "script.json").string() +
                             " --data-dir " + (dir / "save").string()) +
            " 2>" + (dir / "stderr.txt").string();
        const e2e::Ran r = e2e::Shell(cmd, false);
        EXPECT_EQ(r.exitCode, 0) << cmd;
        return json::parse(r.out, nullptr, false);
    }

    fs::path dir;
};

TEST_F(SoundSettingsE2e, MusicAndEffectsSwitchedOffOnTheMenuStayOffAfterARestart) {
    // The starting state is checked first: had the sound been off from the start, the later checks
    // would prove nothing about the taps.
    json fresh = Run("--scene Menu --seconds 0.5", json::array());
    ASSERT_TRUE(fresh["music"].is_object());
    EXPECT_EQ(fresh["music"]["clip"], "music_menu");
    EXPECT_EQ(fresh["music"]["muted"], false);
    EXPECT_EQ(fresh["effectsOn"], true);

    json taps = json::array({{{"t", 0.3}, {"tap", "SettingsControl"}},
                             {{"t", 0.8}, {"tap", "MusicSwitch"}},
                             {{"t", 1.0}, {"tap", "SoundSwitch"}}});
    json off = Run("--scene Menu --seconds 1.3", taps);
    EXPECT_EQ(off["music"]["muted"], true);
    EXPECT_EQ(off["effectsOn"], false);

    json menu = Run("--scene Menu --seconds 0.5", json::array());
    EXPECT_EQ(menu["music"]["muted"], true);
    EXPECT_EQ(menu["effectsOn"], false);

    // The level plays another clip than the menu, so the mute has to hold for music as such.
    json level = Run("--scene \"Level 1\" --seconds 0.5", json::array());
    EXPECT_EQ(level["music"]["clip"], "music_level");
    EXPECT_EQ(level["music"]["muted"], true);
    EXPECT_EQ(level["effectsOn"], false);
}

// Canvas points on the options panel at the reference size.
constexpr double kMusicTrackLeft = 255, kMusicTrackWidth = 280, kMusicTrackY = 138;

TEST_F(SoundSettingsE2e, AVolumeSetInTheOptionsIsAppliedAtTheNextStart) {
    // This is 255 + 0.8 * 280 = 479. The drag starts at 275, strays 40 below the track at 419, and
    // is released at 479, where the volume must read 0.8.
    const double at80 = kMusicTrackLeft + 0.8 * kMusicTrackWidth;
    json taps = json::array({{{"t", 0.3}, {"tap", "ButtonOptions"}},
                             {{"t", 0.6}, {"down", {kMusicTrackLeft + 20, kMusicTrackY}}},
                             {{"t", 0.7}, {"move", {at80 - 60, kMusicTrackY + 40}}},
                             {{"t", 0.8}, {"move", {at80, kMusicTrackY}}},
                             {{"t", 0.9}, {"up", {at80, kMusicTrackY}}},
                             {{"t", 1.0}, {"tap", "ButtonClose"}}});
    json set = Run("--scene Menu --seconds 1.3", taps);
    EXPECT_NEAR(set["music"]["volume"].get<double>(), 0.8, 1e-6);  // at once
    json level = Run("--scene \"Level 1\" --seconds 0.5", json::array());
    EXPECT_NEAR(level["music"]["volume"].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(level["music"]["muted"], false);
}

// The pause action moved from P to Q on the menu's options panel: Q pauses
// a level at the next start and P no longer does.
TEST_F(SoundSettingsE2e, AKeyRebindingMadeInTheOptionsHoldsAtTheNextStart) {
    const json pauseKeySlot = {855, 482};  // the PAUSE row's first key
    json rebind = json::array({{{"t", 0.3}, {"tap", "ButtonOptions"}},
                               {{"t", 0.6}, {"tap", pauseKeySlot}},
                               {{"t", 0.8}, {"key", "Q"}},
                               {{"t", 1.0}, {"tap", "ButtonClose"}}});
    // The summary is dropped: this run matters only for the binding it leaves in the save.
    Run("--scene Menu --seconds 1.3", rebind);
    auto paused = [](const json& summary) {
        for (const json& d : summary["openDialogs"])
            if (d == "DialogPause") return true;
        return false;
    };
    json withQ = Run("--scene \"Level 1\" --seconds 1", json::array({{{"t", 0.5}, {"key", "Q"}}}));
    EXPECT_TRUE(paused(withQ)) << withQ["openDialogs"].dump();
    // Q alone would also pass if the key had been added beside P, so P must be shown to do
    // nothing.
    json withP = Run("--scene \"Level 1\" --seconds 1", json::array({{{"t", 0.5}, {"key", "P"}}}));
    EXPECT_FALSE(paused(withP)) << withP["openDialogs"].dump();
}

}  // namespace
