// Level 1 simulated headless, played by its input script, without rendering:
// frames of game simulation per second (goal: at least 5,000) and the
// process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"

namespace {

constexpr float kFrame = 1.f / 60;
// The script reaches the goal at about 16 s; the rest is the victory dialog.
constexpr int kFrames = 1140;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One run: a fresh world, the level loaded (untimed), every frame of the script timed.
void BM_Level1Simulation(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        state.SkipWithError("cannot read content/project.json");
        return;
    }
    engine::InstallTiledLevelLoader();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::Global().DeleteAll();
        auto world = std::make_unique<engine::World>();
        auto* input = world->AddModule(std::make_unique<engine::InputModule>());
        input->SetPollSdl(false);
        std::string error;
        if (!input->LoadScript(engine::Resources::ContentPath("levels/level-01.input.json"), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        world->AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::AnimatorSystem::For(*world);
        world->AddModule(std::make_unique<engine::AudioPlayer>());
        if (!world->GetScenes().LoadNow("Level 1")) {
            state.SkipWithError("cannot load Level 1");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) world->Frame(kFrame);
        frames += kFrames;
        state.PauseTiming();
        if (engine::Prefs::Global().GetInt("StarLevel1") != 3) {
            state.SkipWithError("the script did not finish Level 1");
            return;
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}

}  // namespace

BENCHMARK(BM_Level1Simulation)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
