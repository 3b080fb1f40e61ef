// Combat costs. Sleeping enemies: Level 1 played by its script, alone and
// with 10,000 walkers far from the hero, side by side in one run (goal: at
// most 5 % more time per frame). Knives: 1,000 in flight, hitting targets, with
// their effects from the pools (goal: no allocation per frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "SideBySide.h"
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
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "kit/weapons/Projectile.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kFrames = 1140;  // Level 1's script ends at about 16 s
constexpr int kSettle = 150;   // untimed: every far enemy has had its first check and rests

template <class Throw>
[[gnu::noinline]] void KnifeFrame(engine::World& world, Throw& throwKnives) {
    throwKnives();
    world.Frame(kFrame);
}

bool LoadProject(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        state.SkipWithError("cannot read content/project.json");
        return false;
    }
    engine::InstallTiledLevelLoader();
    return true;
}

std::unique_ptr<engine::World> MakeWorld() {
    auto world = std::make_unique<engine::World>();
    world->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::AnimatorSystem::For(*world);
    world->AddModule(std::make_unique<engine::AudioPlayer>());
    return world;
}

// Walkers resting on a floor far below the level, so the hero never comes
// within 30 units of any of them.
void AddSleepingWalkers(engine::World& world, int count) {
    if (count == 0) return;
    engine::SceneObject* floor = world.CreateObject("FarFloor");
    floor->tag = "Ground";
    floor->layer = engine::Project::Get().LayerIndex("Ground");
    floor->localPosition = {50, -80.5f, 0};
    floor->Add<engine::BoxCollider>()->size = {120, 1};
    for (int i = 0; i < count; ++i) {
        float x = -5 + 110.f * static_cast<float>(i) / static_cast<float>(count);
        engine::SceneLoader::Instantiate("Snail", {x, -79.52f, 0});
    }
}

std::unique_ptr<engine::World> Level1With(int walkers, std::string& error) {
    auto world = MakeWorld();
    auto* input = world->AddModule(std::make_unique<engine::InputModule>());
    input->SetPollSdl(false);
    if (!input->LoadScript(engine::Resources::ContentPath("levels/level-01.input.json"), error))
        return nullptr;
    if (!world->GetScenes().LoadNow("Level 1")) {
        error = "cannot load Level 1";
        return nullptr;
    }
    AddSleepingWalkers(*world, walkers);
    for (int i = 0; i < kSettle; ++i) world->Frame(kFrame);
    return world;
}

// Level 1 alone and with the walkers, side by side: each round plays both,
// in turn, from a fresh world.
void BM_Level1WithSleepingWalkers(benchmark::State& state) {
    if (!LoadProject(state)) return;
    const int cases[] = {0, static_cast<int>(state.range(0))};
    double seconds[2] = {0, 0};
    int64_t frames = 0;
    size_t round = 0;
    for (auto _ : state) {
        double crowded = 0;
        for (size_t k = 0; k < 2; ++k) {
            const size_t c = bench::CaseInRound(round, k, 2);
            engine::Prefs::Global().DeleteAll();
            std::string error;
            auto world = Level1With(cases[c], error);
            if (!world) {
                state.SkipWithError(error.c_str());
                return;
            }
            double s = bench::TimedFrames(*world, kFrames - kSettle, kFrame);
            seconds[c] += s;
            if (c == 1) crowded = s;
            if (engine::Prefs::Global().GetInt("StarLevel1") != 3) {
                state.SkipWithError("the script did not finish Level 1");
                return;
            }
        }
        state.SetIterationTime(crowded);
        frames += kFrames - kSettle;
        ++round;
    }
    state.counters["alone_us_per_frame"] = seconds[0] * 1e6 / static_cast<double>(frames);
    state.counters["with_walkers_us_per_frame"] = seconds[1] * 1e6 / static_cast<double>(frames);
    state.counters["ratio"] = seconds[1] / seconds[0];
}

// Knives thrown at a row of targets from both sides, enough to keep about
// 1,000 in the air; each hit shows its effect from the "Particles" pool.
void BM_KnivesInFlight(benchmark::State& state) {
    if (!LoadProject(state)) return;
    auto world = MakeWorld();
    engine::ObjectPool* bullets = engine::Pools::Create("Bullet");
    engine::Pools::Create("Particles");
    const engine::Template* knife = engine::Resources::LoadTemplate("Knife");
    if (!knife) {
        state.SkipWithError("no Knife template");
        return;
    }
    for (int side = -1; side <= 1; side += 2) {
        engine::SceneObject* target = world->CreateObject("Target");
        target->tag = "Enemy";
        target->layer = engine::Project::Get().LayerIndex("Enemy");
        target->localPosition = {side * 20.f, 0, 0};
        target->Add<engine::BoxCollider>()->size = {1, 40};
    }
    // 1,000 in flight for 1.4 s each: 12 a frame.
    constexpr int kPerFrame = 12;
    int thrown = 0;
    auto throwKnives = [&] {
        for (int k = 0; k < kPerFrame; ++k, ++thrown) {
            float dir = thrown % 2 ? 1.f : -1.f;
            float y = -18.f + static_cast<float>(thrown % 97) * 0.37f;
            engine::SceneObject* o = bullets->Spawn(*knife, {0, y, 0});
            if (!o) continue;
            o->Get<engine::Body>()->SetVelocity({dir * 14.f, 0});
            o->Get<kit::Projectile>()->direction = {dir, 0, 0};
        }
    };
    for (int i = 0; i < 300; ++i) {  // the pools grow to their working size
        throwKnives();
        world->Frame(kFrame);
    }
    uint64_t allocations = 0, frames = 0;
    size_t inFlight = 0;
    for (auto _ : state) {
        uint64_t before = gAllocations.load();
        KnifeFrame(*world, throwKnives);
        allocations += gAllocations.load() - before;
        inFlight += bullets->SpawnedCount();
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["knives_in_flight"] = static_cast<double>(inFlight) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_Level1WithSleepingWalkers)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_KnivesInFlight)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
