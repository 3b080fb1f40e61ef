// Frame figures: percentiles of the frames' work, the recent window the
// overlay shows, F3 showing and hiding it in a real run, and the run's line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellRun.h"
#include "app/FrameStats.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

// Tests the frame figures at three depths. The first test feeds a bare FrameStats with made-up
// frames and compares the figures with sums done by hand. The second runs a GameApp in process
// with a script of key presses and watches the renderer's overlay text from the frame callback.
// The third starts the built binary in a shell and reads the closing line from its stderr.
TEST(FrameStats, PercentilesOfTheWholeRunAndOfTheLastSeconds) {
    app::FrameStats stats;
    double t = 0;
    // 100 frames of 1..100 ms, one every 1/50 s: p50 50 ms, p99 99 ms.
    for (int i = 1; i <= 100; ++i) stats.Add(i / 1000.0, t += 0.02);
    app::FrameStats::Figures whole = stats.Whole();
    EXPECT_EQ(whole.frames, 100u);
    EXPECT_NEAR(whole.p50Ms, 50, 1e-9);
    EXPECT_NEAR(whole.p99Ms, 99, 1e-9);
    EXPECT_NEAR(whole.maxMs, 100, 1e-9);
    // Add takes the work and the moment the frame ended, both in seconds. The first frame ends at
    // 0.02 after 0.001 of work, so it began at 0.019; the last ends at 2.0, which gives 100 /
    // 1.981, about 50.5 fps.
    EXPECT_NEAR(whole.fps, 100 / (2.0 - 0.019), 0.01);  // from the start of the first frame
    // Ten seconds of quick frames later, the slow ones have left the window.
    for (int i = 0; i < 600; ++i) stats.Add(0.002, t += 1.0 / 60);
    app::FrameStats::Figures recent = stats.Recent();
    // 300 frames at 60 a second are a window of five seconds. One frame of slack allows for the
    // rounding of the summed times at the window's edge.
    EXPECT_NEAR(recent.frames, 300, 1);
    EXPECT_NEAR(recent.p99Ms, 2, 1e-9);
    EXPECT_NEAR(recent.fps, 60, 0.5);
    // Only the recent window forgets: the 100 ms frame still counts in the whole run.
    EXPECT_NEAR(stats.Whole().maxMs, 100, 1e-9);
    EXPECT_EQ(stats.OverlayText(), "60 fps  work p50 2.00 ms  p99 2.00 ms");
    EXPECT_EQ(app::FrameStats().Whole().frames, 0u);
}

TEST(FrameStats, F3ShowsTheOverlayAndHidesItAgain) {
    const fs::path dir = fs::temp_directory_path() / ("hilt-frame-stats-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "keys.json") << R"([{"t": 0.2, "key": "F3"}, {"t": 0.6, "key": "F3"}])";
    app::Options options;
    options.headless = true;
    options.scene = "Level 1";
    options.seconds = 0.9;
    options.input = (dir / "keys.json").string();
    options.dataDir = (dir / "data").string();
    options.configHosts = {"http://127.0.0.1:9"};
    app::GameApp game(options);
    std::string seen = "-";
    double shownFrom = -1, hiddenFrom = -1;
    game.OnFrame([&](engine::World& world) {
        auto* r = world.GetModule<engine::Renderer>();
        if (!r) return;
        const double t = world.GetTime().realTime;
        if (!r->Overlay().empty() && shownFrom < 0) shownFrom = t;
        // The overlay is also empty before the first F3, so an empty text counts as hidden only
        // once it has been shown. Both times stay at -1 until set and are then kept.
        if (r->Overlay().empty() && shownFrom >= 0 && hiddenFrom < 0) hiddenFrom = t;
        if (!r->Overlay().empty()) seen = r->Overlay();
    });
    EXPECT_EQ(game.Run(), 0);
    fs::remove_all(dir);
    EXPECT_NEAR(shownFrom, 0.2, 0.05);
    EXPECT_NEAR(hiddenFrom, 0.6, 0.05);
    EXPECT_NE(seen.find(" fps  work p50 "), std::string::npos) << seen;
}

TEST(FrameStats, ARunEndsWithItsFigures) {
    const fs::path dir = fs::temp_directory_path() / ("hilt-frame-line-" + std::to_string(::getpid()));
    // The redirections work from left to right: stderr goes to the captured pipe first, then
    // stdout is dropped, so r.out holds stderr alone.
    e2e::Ran r =
        e2e::Shell("cd " + std::string(HILT_SOURCE_DIR) + " && " + HILT_BINARY +
                       " --headless --seconds 1 --summary --config-host http://127.0.0.1:9 --data-dir " +
                       dir.string() + " 2>&1 >/dev/null",
                   false);
    fs::remove_all(dir);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("hilt: 60 frames, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frame work p50 "), std::string::npos) << r.out;
}

}  // namespace
