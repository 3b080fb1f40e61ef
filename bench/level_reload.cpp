// A shipped level saved while it plays with --watch: from the frame after
// the save to the level playing again, the check and the load included.
// Goal: 100 ms for every shipped level (Levels 1, 25 and 50 measured).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/GameApp.h"
#include "app/ScratchDataDir.h"
#include "engine/data/Resources.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Plays a scratch copy of one shipped map headless, with a frame callback that both rewrites the
// map and notices when the watcher has reloaded it. A single run of the game yields one duration
// per noticed reload. The benchmark loop does no work of its own: it hands those durations to the
// library as manual times, so the run must come first.
void ReloadShippedLevel(benchmark::State& state) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level-%02d.tmj", int(state.range(0)));
    std::ifstream in(engine::Resources::ContentPath(name));
    std::stringstream text;
    text << in.rdbuf();
    json map = json::parse(text.str());
    // The copy finds its tileset images where the shipped map does.
    for (json& ts : map["tilesets"])
        if (ts.contains("image"))
            ts["image"] = engine::Resources::ContentPath("levels/" + ts["image"].get<std::string>());
    app::ScratchDataDir data("bench-reload");
    const std::string path = data.Path() + "/level.tmj";
    // The temporary stream closes at the end of the statement, so the copy is complete before the
    // game starts.
    std::ofstream(path) << map.dump();

    constexpr int kSaves = 20;
    std::vector<double> seconds;
    app::Options options;
    options.headless = true;
    options.level = path;
    options.watch = true;
    options.frames = 10 + 3 * kSaves;
    options.dataDir = data.Path() + "/save";
    options.configHosts = {"http://127.0.0.1:1"};
    app::GameApp game(options);
    Clock::time_point saved{};
    int frame = 0, seen = 0;
    game.OnFrame([&](engine::World&) {
        ++frame;
        // Looked at before the next save, because that save overwrites the start time this reload
        // is measured from.
        if (game.Watcher()->Reloads() > seen) {
            seen = game.Watcher()->Reloads();
            seconds.push_back(std::chrono::duration<double>(Clock::now() - saved).count());
        }
        if (frame >= 10 && (frame - 10) % 3 == 0) {
            // The frame number makes each save's text differ from the one before.
            map["properties"] = json::array({{{"name", "save"}, {"type", "int"}, {"value", frame}}});
            std::ofstream(path) << map.dump();
            saved = Clock::now();
        }
    });
    game.Run();
    if (seconds.empty()) {
        state.SkipWithError("no save was played");
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    size_t i = 0;
    // The modulo reuses samples when fewer reloads than iterations were seen: with 18, the 19th
    // iteration takes the first again.
    for (auto _ : state) state.SetIterationTime(seconds[i++ % seconds.size()]);
    state.counters["min_ms"] = seconds.front() * 1e3;
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
}

}  // namespace

BENCHMARK(ReloadShippedLevel)
    ->Arg(1)
    ->Arg(25)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
