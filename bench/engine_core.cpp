// Costs of the engine core: frame steps, sequence resumes, pools and delayed
// calls. Every benchmark also reports the heap allocations it makes per
// iteration, counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"

namespace {
std::atomic<uint64_t> gAllocations{0};

[[gnu::noinline]] void* Allocate(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void Release(void* p) {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

using namespace engine;

namespace {

uint64_t gResumes = 0;

class Counter : public Behaviour {
public:
    uint64_t frames = 0;
    uint64_t calls = 0;
    void OnFrame() override { ++frames; }
    void Call() { ++calls; }
};

HILT_REGISTER(Counter, Behaviour) {}

Sequence WaitLoop(double period) {
    for (;;) {
        co_await WaitSeconds(period);
        ++gResumes;
    }
}

// Counts the allocations made while the benchmark loop runs.
class AllocationMeter {
public:
    explicit AllocationMeter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
    ~AllocationMeter() {
        double made = static_cast<double>(gAllocations.load() - start_);
        state_.counters["allocs/iter"] = made / static_cast<double>(state_.iterations());
    }

private:
    benchmark::State& state_;
    uint64_t start_;
};

// 10,000 behaviours taking their frame step; no physics step (time stands).
void BM_FrameSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w;
    for (int i = 0; i < n; ++i) w.CreateObject("B")->Add<Counter>();
    w.Frame(0);  // their starts
    {
        AllocationMeter meter(state);
        for (auto _ : state) w.Frame(0);
    }
    state.counters["per behaviour"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameSteps)->Arg(10000);

// The same at 60 frames a second, so most frames also run a physics step.
void BM_FrameWithPhysicsSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w;
    for (int i = 0; i < n; ++i) w.CreateObject("B")->Add<Counter>();
    w.Frame(0);
    {
        AllocationMeter meter(state);
        for (auto _ : state) w.Frame(1 / 60.f);
    }
    state.counters["per behaviour"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPhysicsSteps)->Arg(10000);

// 100,000 sequences each waiting 1 s, started over 100 frames of 0.01 s, so
// about 1% of them resume in every frame (and 10,000 with 0.1% of them). Their behaviours are switched off:
// the frame is then the scheduler's work alone.
void BM_SequenceResumes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int owners = 1000;
    World w;
    std::vector<Counter*> behaviours;
    for (int i = 0; i < owners; ++i) {
        auto* c = w.CreateObject("S")->Add<Counter>();
        c->SetEnabled(false);
        behaviours.push_back(c);
    }
    const int perFrame = n / 100;
    for (int f = 0; f < 100; ++f) {
        for (int i = 0; i < perFrame; ++i) behaviours[i % owners]->StartSequence(WaitLoop(1.0));
        w.Frame(0.01f);
    }
    // Past the queue's horizon once, so its buckets have their size.
    for (int f = 0; f < 1000; ++f) w.Frame(0.01f);
    gResumes = 0;
    {
        AllocationMeter meter(state);
        for (auto _ : state) w.Frame(0.01f);
    }
    state.counters["resumes/frame"] = static_cast<double>(gResumes) / static_cast<double>(state.iterations());
    state.counters["per resume"] = benchmark::Counter(
        static_cast<double>(gResumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live"] = static_cast<double>(w.GetScheduler().LiveSequences());
}
BENCHMARK(BM_SequenceResumes)->Arg(100000)->Arg(10000);

// As above, but each sequence waits its own time between 0.5 and 1.5 s, so the
// due times spread instead of coming in batches.
void BM_SequenceResumesSpread(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int owners = 1000;
    World w;
    std::vector<Counter*> behaviours;
    for (int i = 0; i < owners; ++i) {
        auto* c = w.CreateObject("S")->Add<Counter>();
        c->SetEnabled(false);
        behaviours.push_back(c);
    }
    for (int i = 0; i < n; ++i)
        behaviours[i % owners]->StartSequence(WaitLoop(0.5 + (i * 7919 % n) / double(n)));
    // A few times round the queue's horizon: its buckets keep the most they held.
    for (int f = 0; f < 3000; ++f) w.Frame(0.01f);
    gResumes = 0;
    {
        AllocationMeter meter(state);
        for (auto _ : state) w.Frame(0.01f);
    }
    state.counters["resumes/frame"] = static_cast<double>(gResumes) / static_cast<double>(state.iterations());
    state.counters["per resume"] = benchmark::Counter(
        static_cast<double>(gResumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResumesSpread)->Arg(100000)->Arg(10000);

// A delayed call scheduled and run: batches of CallLater(…, 0) that the next frame runs.
void BM_CallLater(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    World w;
    auto* c = w.CreateObject("C")->Add<Counter>();
    c->SetEnabled(false);
    for (int i = 0; i < batch; ++i) c->CallLater(&Counter::Call, 0);
    w.Frame(0.01f);  // the slots and the heap reach their size
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            for (int i = 0; i < batch; ++i) c->CallLater(&Counter::Call, 0);
            w.Frame(0.01f);
        }
    }
    state.counters["per call"] =
        benchmark::Counter(static_cast<double>(batch),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CallLater)->Arg(1000);

// Handing out and taking back a pooled copy (a bullet with two behaviours).
void BM_PoolSpawnDespawn(benchmark::State& state) {
    Log::SetQuiet(true);
    Resources::AddTemplate("Bench/Bullet", Json::parse(R"({"name": "Bullet",
        "components": [{"type": "Counter"}],
        "children": [{"name": "Trail", "components": [{"type": "Counter"}]}]})"));
    World w;
    ObjectPool* pool = Pools::Create("BenchBullets");
    const Template* tpl = Resources::LoadTemplate("Bench/Bullet");
    std::vector<SceneObject*> out;
    for (int i = 0; i < 16; ++i) out.push_back(pool->Spawn(*tpl, {}));
    for (SceneObject* o : out) pool->Despawn(o);
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            SceneObject* o = pool->Spawn(*tpl, {1, 2, 0});
            pool->Despawn(o);
        }
    }
    state.counters["pool size"] = static_cast<double>(pool->Size());
}
BENCHMARK(BM_PoolSpawnDespawn);

// A delayed return queued and dropped or carried out each iteration.
void BM_PoolDelayedDespawn(benchmark::State& state) {
    Resources::AddTemplate("Bench/Spark", Json::parse(R"({"name": "Spark"})"));
    World w;
    ObjectPool* pool = Pools::Create("BenchSparks");
    const Template* tpl = Resources::LoadTemplate("Bench/Spark");
    pool->Despawn(pool->Spawn(*tpl, {}));
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            SceneObject* o = pool->Spawn(*tpl, {});
            pool->Despawn(o, 0.01f);
            w.Frame(0.01f);
        }
    }
}
BENCHMARK(BM_PoolDelayedDespawn);

}  // namespace

BENCHMARK_MAIN();
