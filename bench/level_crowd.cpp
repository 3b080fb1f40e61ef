// Level 1 with 0, 1,000 and 10,000 idle walker enemies standing far from the
// hero, played side by side (see SideBySide.h): the frame time, its ratio to Level 1 alone, and the time
// to load the enemies per 1,000 (linear loading keeps that flat).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SideBySide.h"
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
// The input script runs during these frames too: 120 frames are 2 s, so timing covers world time 2
// s to 12 s.
constexpr int kSettleFrames = 120;  // the enemies land and come to rest, untimed
constexpr int kTimedFrames = 600;   // the hero runs through the level's first ten seconds
// Order matters: 0 must come first, because the ratios divide by its figures, and the largest
// last, because its time is the one reported per iteration.
constexpr int kCrowds[] = {0, 1000, 10000};
constexpr float kFarX = 2000, kSpacing = 1;
constexpr int kGroundLayer = 8;

struct Figures {
    double frameMs = 0;
    double loadMsPer1000 = 0;
};
// Carries the figures from the benchmark to main, keyed by crowd size. The map's ordering makes
// main print the smallest crowd first.
std::map<int, Figures>& Results() {
    static std::map<int, Figures> r;
    return r;
}

std::unique_ptr<engine::World> Level1(std::string& error) {
    // Prefs are global and outlive a world, so progress saved in one case would otherwise carry
    // over into the next.
    engine::Prefs::Global().DeleteAll();
    auto world = std::make_unique<engine::World>();
    auto* input = world->AddModule(std::make_unique<engine::InputModule>());
    // Keeps live input out, so that the script alone steers the hero.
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
    // The floor reaches 5 units past the row at its left end. For 1,000 enemies the centre is x
    // 2500 and the width 1010, so it spans 1995 to 3005 under enemies at 2000 to 2999. Its top
    // lies at y 0, just below where they start.
    floor->localPosition = {kFarX + count * kSpacing / 2, -0.5f, 0};
    floor->Add<engine::BoxCollider>()->size = {count * kSpacing + 10, 1};
    const engine::Template* snail = engine::Resources::LoadTemplate("Snail");
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::SceneLoader::Instantiate(*snail, {kFarX + i * kSpacing, 0.4f, 0});
        if (!o) continue;
        // Without their patrol (an animation that steers the walk) they stand still.
        world.DestroyComponent(o->Get<engine::Animator>());
        // Clears any walk value the copy came with; with the Animator removed, the patrol does not
        // set it again.
        if (auto* walk = o->Get<kit::WalkAbility>()) walk->walkInput = 0;
    }
}

// Each round plays Level 1 alone and with each crowd, in turn, from a fresh
// world.
void BM_Level1WithIdleEnemies(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        state.SkipWithError("cannot read content/project.json");
        return;
    }
    engine::InstallTiledLevelLoader();
    constexpr size_t kCases = std::size(kCrowds);
    std::vector<double> timed(kCases, 0.0), loading(kCases, 0.0);
    int64_t frames = 0, rounds = 0;
    for (auto _ : state) {
        double largest = 0;
        for (size_t k = 0; k < kCases; ++k) {
            // With three cases, round 0 plays 0, 1, 2 and round 1 plays 1, 2, 0. Each world dies
            // at the end of this loop's body, before the next one is made.
            const size_t c = bench::CaseInRound(static_cast<size_t>(rounds), k, kCases);
            std::string error;
            auto world = Level1(error);
            if (!world) {
                state.SkipWithError(error.c_str());
                return;
            }
            // Level 1 itself is already loaded here, so the load figure covers the enemies, their
            // floor and the first frame.
            auto loadStart = Clock::now();
            AddIdleEnemies(*world, kCrowds[c]);
            world->Frame(kFrame);  // their bodies go into Box2D
            loading[c] += std::chrono::duration<double>(Clock::now() - loadStart).count();
            // Starts at 1 because the frame above already counts as the first of the 120.
            for (int i = 1; i < kSettleFrames; ++i) world->Frame(kFrame);
            double s = bench::TimedFrames(*world, kTimedFrames, kFrame);
            timed[c] += s;
            if (c + 1 == kCases) largest = s;
        }
        state.SetIterationTime(largest);
        // Counted once per round, not once per case, since timed[c] also gains 600 frames a round.
        // After 20 rounds each case is divided by 12,000.
        frames += kTimedFrames;
        ++rounds;
    }
    for (size_t c = 0; c < kCases; ++c) {
        Figures& f = Results()[kCrowds[c]];
        f.frameMs = timed[c] * 1e3 / static_cast<double>(frames);
        // Total seconds become milliseconds per round, then per 1,000 enemies: 4 s over 20 rounds
        // with 10,000 enemies is 200 ms a round, or 20 ms per 1,000. The empty crowd gets 0
        // instead of a division by zero.
        f.loadMsPer1000 =
            kCrowds[c] > 0 ? loading[c] * 1e3 / static_cast<double>(rounds) / (kCrowds[c] / 1000.0) : 0;
        std::string n = std::to_string(kCrowds[c]);
        state.counters["frame_ms_" + n] = f.frameMs;
        if (kCrowds[c] > 0) {
            state.counters["ratio_" + n] = f.frameMs / Results()[0].frameMs;
            state.counters["load_ms_per_1000_" + n] = f.loadMsPer1000;
        }
    }
}

BENCHMARK(BM_Level1WithIdleEnemies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Uses find, because operator[] would insert an all-zero row when the benchmark was filtered
    // out or failed; the loop below then prints nothing.
    auto alone = Results().find(0);
    for (const auto& [enemies, f] : Results()) {
        std::printf("%5d idle enemies: %.2f us/frame", enemies, f.frameMs * 1e3);
        if (alone != Results().end() && alone->second.frameMs > 0 && enemies > 0)
            std::printf(", %.2fx Level 1 alone (goal <= 1.05x with proximity sleep), load %.1f ms per 1,000",
                        f.frameMs / alone->second.frameMs, f.loadMsPer1000);
        std::printf("\n");
    }
    return 0;
}
