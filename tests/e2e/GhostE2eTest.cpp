// One session wins level 1 twice: first by its own script, then by the same
// script a second late. The save keeps the first (better) time, and in the
// second run the ghost walks the first run's path, step for step, while the
// hero lags behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/GhostRunner.h"
#include "game/state/LevelClock.h"
#include "game/state/LevelRecords.h"
#include "services/ConfigServerProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays level 1 twice in one GameApp from a single script file and then inspects the save it
// leaves. Delayed makes the second run's events by adding a fixed time to those that carry a "t";
// events that wait for a scene or a dialog pass through unchanged. The frame callback tells the
// runs apart by the scene load count, stores the hero's path in run 1 by physics step, and in run
// 2 looks up the ghost's step in that store. The game must be destroyed before the save is opened.
json Delayed(const json& events, double by) {
    json out = json::array();
    for (json e : events) {
        if (e.contains("t")) e["t"] = e["t"].get<double>() + by;
        out.push_back(e);
    }
    return out;
}

TEST(Ghost, TwoWinsKeepTheBetterTimeAndTheGhostPlaysTheBetterRun) {
    const fs::path data = fs::temp_directory_path() / ("hilt-ghost-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // The path is relative, so the test has to run with the source folder as its working
    // directory.
    json win = json::parse(std::ifstream("content/levels/level-01.input.json"));
    json script = win;
    // These events lead from the first victory dialog over the world map back into level 1. Their
    // times fall from 2.0 to 1.5 to 1.0 across the waits for scenes and dialogs, so they are not
    // one running clock.
    for (json e : json::array({{{"shown", "DialogVictory"}},
                               {{"t", 2.0}, {"tap", "ButtonMap"}},
                               {{"scene", "WorldMap"}},
                               {{"t", 1.5}, {"tap", "Level1"}},
                               {{"shown", "ButtonStart"}},
                               {{"t", 1.0}, {"tap", "ButtonStart"}},
                               {{"scene", "Level 1"}}}))
        script.push_back(e);
    for (const json& e : Delayed(win, 1.0)) script.push_back(e);
    script.push_back({{"shown", "DialogVictory"}});
    script.push_back({{"t", 1.0}, {"hover", {640, 360}}});
    const fs::path scriptFile = data / "twice.input.json";
    std::ofstream(scriptFile) << script.dump();

    app::Options options;
    options.headless = true;
    options.scene = "Level 1";
    options.input = scriptFile.string();
    options.seconds = 120;
    options.dataDir = (data / "save").string();
    options.configHosts = {nettest::ClosedHost()};
    // Starts at -1 so that the first load already counts as a change and makes run 1.
    int run = 0, lastLoads = -1;
    std::map<size_t, engine::Vec2> firstHero;  // by physics step of the level
    int32_t firstFrames = -1, secondFrames = -1;
    std::string firstPath;
    int compared = 0, apart = 0, ghostMismatches = 0;
    bool ghostInFirst = false;
    auto game = std::make_unique<app::GameApp>(options);
    game->OnFrame([&](engine::World& world) {
        engine::Scenes& scenes = engine::Scenes::Get();
        if (scenes.ActiveName() != "Level 1") return;
        // The world map never gets this far because of the return above, so only loads that end in
        // level 1 raise the run number.
        if (scenes.LoadCount() != lastLoads) {
            lastLoads = scenes.LoadCount();
            ++run;
        }
        engine::SceneObject* hero = world.FindByTag("Player");
        game::GhostRunner* runner = game::GhostRunner::InstanceIfAny(world);
        game::LevelClock* clock = game::LevelClock::InstanceIfAny(world);
        if (!hero || !runner || !clock) return;
        const engine::Vec2 at = hero->Position2D();
        if (run == 1) {
            if (runner->Ghost()) ghostInFirst = true;
            // Several frames can share one physics step; the last one wins. Once the clock has
            // stopped nothing more is stored.
            if (!clock->Stopped()) firstHero[game::GhostRecorder::InstanceIfAny(world)->Path().Steps()] = at;
            // Taken once, on the first frame with an outcome; the save must later hold this same
            // time and path.
            if (clock->Outcome() && firstFrames < 0) {
                firstFrames = clock->Frames();
                firstPath = game::GhostRecorder::InstanceIfAny(world)->Path().Encode();
            }
        } else if (run == 2) {
            if (clock->Outcome() && secondFrames < 0) secondFrames = clock->Frames();
            engine::SceneObject* ghost = runner->Ghost();
            auto first = firstHero.find(runner->Step());
            // Steps that run 1 never stored have nothing to be compared with, so they are skipped
            // and not counted as mismatches.
            if (!ghost || first == firstHero.end()) return;
            auto* view = ghost->Get<engine::SpriteView>();
            if (!view || !view->enabled) return;
            ++compared;
            if ((ghost->Position2D() - first->second).Length() > 0.011f) ++ghostMismatches;
            if ((ghost->Position2D() - at).Length() > 1.f) ++apart;
        }
    });
    EXPECT_EQ(game->Run(), 0);
    // Destroys the game before the test opens its database and deletes the folder.
    game.reset();

    ASSERT_EQ(run, 2) << "both runs of level 1 started";
    EXPECT_FALSE(ghostInFirst) << "no ghost before the first win";
    ASSERT_GT(firstFrames, 0);
    ASSERT_GT(secondFrames, 0) << "the second run won too";
    EXPECT_GT(secondFrames, firstFrames + 50);
    // Zero mismatches would mean nothing if the ghost had hardly been seen, so a minimum of
    // compared frames is asked for.
    EXPECT_GT(compared, 300);
    EXPECT_EQ(ghostMismatches, 0) << "the ghost follows the first run";
    EXPECT_GT(apart, 30) << "the hero a second behind its ghost";

    engine::Prefs save;
    ASSERT_TRUE(save.Open((data / "save" / "hilt.db").string()));
    const game::LevelRecord record = game::LevelRecords::Get(save, 1);
    // The slower second win must not replace the first time or its path.
    EXPECT_EQ(record.bestFrames, firstFrames);
    EXPECT_EQ(save.GetRecord(game::GhostRecorder::kTable, "Level1"), firstPath);
    EXPECT_GE(save.GetInt(game::LevelRecords::STAT_FRAMES), firstFrames + secondFrames);
    save.Close();
    fs::remove_all(data);
}

}  // namespace
