// Level 1 with 0, 1,000 and 10,000 idle walker enemies standing far from the
// hero, in one run: the frame time, its ratio to Level 1 alone, and the time
// to load the enemies per 1,000 (linear loading keeps that flat).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "kit/character/WalkAbility.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60;
constexpr int kSettleFrames = 120;  // the enemies land and come to rest, untimed
constexpr int kTimedFrames = 120;   // the hero runs through the level's start
constexpr float kFarX = 2000, kSpacing = 1;
constexpr int kGroundLayer = 8;

struct Figures {
    double frameMs = 0;
    double loadMsPer1000 = 0;
};
std::map<int, Figures>& Results() {
    static std::map<int, Figures> r;
    return r;
}

std::unique_ptr<engine::World> Level1(std::string& error) {
    engine::Prefs::Global().DeleteAll();
    auto world = std::make_unique<engine::World>();
    auto* input = world->AddModule(std::make_unique<engine::InputModule>());
    input->SetPollSdl(false);
    if (!input->LoadScript(engine::Resources::ContentPath("levels/level-01.input.json"), error))
        return nullptr;
    world->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::AnimatorSystem::For(*world);
    world->AddModule(std::make_unique<engine::AudioPlayer>());
    if (!world->GetScenes().LoadNow("Level 1")) {
        error = "cannot load Level 1";
        return nullptr;
    }
    return world;
}

// A floor far to the right and the enemies on it, walk input 0.
void AddIdleEnemies(engine::World& world, int count) {
    if (count == 0) return;
    engine::SceneObject* floor = world.CreateObject("FarFloor");
    floor->layer = kGroundLayer;
    floor->localPosition = {kFarX + count * kSpacing / 2, -0.5f, 0};
    floor->Add<engine::BoxCollider>()->size = {count * kSpacing + 10, 1};
    const engine::Template* snail = engine::Resources::LoadTemplate("Snail");
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::SceneLoader::Instantiate(*snail, {kFarX + i * kSpacing, 0.4f, 0});
        if (!o) continue;
        // Without their patrol (an animation that steers the walk) they stand still.
        world.DestroyComponent(o->Get<engine::Animator>());
        if (auto* walk = o->Get<kit::WalkAbility>()) walk->walkInput = 0;
    }
}

void BM_Level1WithIdleEnemies(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        state.SkipWithError("cannot read content/project.json");
        return;
    }
    engine::InstallTiledLevelLoader();
    double timed = 0, loading = 0;
    int awake = 0;
    int64_t frames = 0, rounds = 0;
    for (auto _ : state) {
        std::string error;
        auto world = Level1(error);
        if (!world) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto loadStart = Clock::now();
        AddIdleEnemies(*world, enemies);
        world->Frame(kFrame);  // their bodies go into Box2D
        loading += std::chrono::duration<double>(Clock::now() - loadStart).count();
        for (int i = 1; i < kSettleFrames; ++i) world->Frame(kFrame);
        awake = 0;
        for (engine::Body* b : world->FindAll<engine::Body>()) awake += b->IsAwake();
        auto start = Clock::now();
        for (int i = 0; i < kTimedFrames; ++i) world->Frame(kFrame);
        double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        timed += s;
        frames += kTimedFrames;
        ++rounds;
    }
    Figures& f = Results()[enemies];
    f.frameMs = timed * 1e3 / static_cast<double>(frames);
    f.loadMsPer1000 = enemies > 0 ? loading * 1e3 / static_cast<double>(rounds) / (enemies / 1000.0) : 0;
    state.counters["frame_ms"] = f.frameMs;
    state.counters["awake_bodies"] = awake;
    if (enemies > 0) state.counters["load_ms_per_1000"] = f.loadMsPer1000;
    auto alone = Results().find(0);
    if (alone != Results().end() && alone->second.frameMs > 0)
        state.counters["ratio_to_level1"] = f.frameMs / alone->second.frameMs;
}

BENCHMARK(BM_Level1WithIdleEnemies)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto alone = Results().find(0);
    for (const auto& [enemies, f] : Results()) {
        std::printf("%5d idle enemies: %.3f ms/frame", enemies, f.frameMs);
        if (alone != Results().end() && alone->second.frameMs > 0 && enemies > 0)
            std::printf(", %.2fx Level 1 alone (goal <= 1.05x with proximity sleep), load %.1f ms per 1,000",
                        f.frameMs / alone->second.frameMs, f.loadMsPer1000);
        std::printf("\n");
    }
    return 0;
}
