// Physics step through the engine (World::Frame with only the physics module)
// against bare Box2D stepping the same bodies in the same process, in two
// scenes: 1,000 dynamic circles falling into a box-walled pit (awake), and
// 1,000 circles resting apart on a long floor (asleep). The two sides run
// interleaved in random order, repeated, so drifting noise favours neither.
// Goal: at most 1.3x on both.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kColumns = 40, kRows = 25;  // 1,000 bodies
// A spacing of 0.6 is more than a ball's diameter of 0.5, so no balls overlap at the start. kStep
// is the simulated time of one step in seconds, on both sides.
constexpr float kRadius = 0.25f, kSpacing = 0.6f, kStep = 0.02f;
constexpr int kTimedSteps = 100;
const b2Vec2 kGravity(0, -9.81f);

// 40 * 0.6 + 1 = 25, so the inner faces of the walls stand at x = -12.5 and 12.5, clear of the
// outermost balls.
constexpr float kWidth = kColumns * kSpacing + 1;

// Ground and two walls: centre and size.
struct Wall {
    b2Vec2 center, size;
};
const Wall kWalls[] = {
    {{0, 0}, {kWidth + 2, 1}}, {{-kWidth / 2 - 0.5f, 10}, {1, 20}}, {{kWidth / 2 + 0.5f, 10}, {1, 20}}};

constexpr int kBodies = kColumns * kRows;
// One unit of length per resting ball; the floor below then runs from x = -2 to 1,002, with its
// top at y = -9.5.
constexpr float kRowLength = kBodies * 1.0f;
// Apart on the floor, under the pit, so nothing touches but the floor.
const Wall kRestingFloor = {{kRowLength / 2, -10}, {kRowLength + 4, 1}};

enum Layout { kPile = 0, kResting = 1 };

// Start position of ball i, shared by both scenes so that they begin alike. Resting balls sit one
// radius above the floor's top, at y = -9.25, one apart. Pile balls fill rows upwards from y = 2,
// with odd rows shifted by 0.1 so that a ball does not start squarely above the one below: i = 41
// is column 1 of row 1, at x = -19 * 0.6 + 0.1 = -11.3 and y = 2.6.
b2Vec2 Spot(int i, int layout) {
    if (layout == kResting) return {static_cast<float>(i) * 1.0f + 0.5f, -9.5f + kRadius};
    return {(static_cast<float>(i % kColumns) - kColumns / 2.f) * kSpacing + (i / kColumns % 2) * 0.1f,
            2.f + static_cast<float>(i / kColumns) * kSpacing};
}

// Sums over the runs of one case on one side; meanY is overwritten, so it holds the last run's
// value.
struct Totals {
    double seconds = 0;
    long steps = 0;
    double meanY = 0;
};
// References handed out stay valid while more cases are added, because a std::map does not move
// its nodes; Run holds one through its loop.
std::map<std::string, Totals>& Results() {
    static std::map<std::string, Totals> r;
    return r;
}

using Clock = std::chrono::steady_clock;

// Has to build the same bodies as BareScene in the same order, since main compares the mean
// heights for exact equality. The world owns the objects; balls_ just points at them.
class EngineScene {
public:
    explicit EngineScene(int layout) {
        // Project is one object for the whole process; its gravity is overwritten with the value
        // BareScene gives to b2World.
        engine::Project::Get().gravity = {kGravity.x, kGravity.y};
        world_.AddModule(std::make_unique<engine::PhysicsWorld>());
        for (const Wall& w : kWalls) AddWall(w);
        AddWall(kRestingFloor);
        for (int i = 0; i < kBodies; ++i) {
            engine::SceneObject* o = world_.CreateObject("Ball");
            o->localPosition = {Spot(i, layout).x, Spot(i, layout).y, 0};
            o->Add<engine::Body>();
            o->Add<engine::CircleCollider>()->radius = kRadius;
            balls_.push_back(o);
        }
    }
    void AddWall(const Wall& w) {
        engine::SceneObject* o = world_.CreateObject("Wall");
        o->localPosition = {w.center.x, w.center.y, 0};
        o->Add<engine::BoxCollider>()->size = {w.size.x, w.size.y};
    }
    void Step() { world_.Frame(kStep); }
    double MeanY() const {
        double y = 0;
        for (auto* o : balls_) y += o->localPosition.y;
        return y / static_cast<double>(balls_.size());
    }

private:
    engine::World world_;
    std::vector<engine::SceneObject*> balls_;
};

class BareScene {
public:
    explicit BareScene(int layout) : world_(kGravity) {
        for (const Wall& w : kWalls) AddWall(w);
        AddWall(kRestingFloor);
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = Spot(i, layout);
            def.angularDamping = 0.05f;
            b2Body* b = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            b2MassData md;  // unit mass, as the engine's default
            b->GetMassData(&md);
            md.I *= 1 / md.mass;
            md.mass = 1;
            // Comes after CreateFixture, which recomputes the mass from the density and would undo
            // this.
            b->SetMassData(&md);
            balls_.push_back(b);
        }
    }
    void AddWall(const Wall& w) {
        b2BodyDef def;
        def.position = w.center;
        b2Body* wall = world_.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, while Wall holds full sizes.
        box.SetAsBox(w.size.x / 2, w.size.y / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.4f;
        wall->CreateFixture(&fd);
    }
    // 8 velocity and 3 position iterations; other counts would change both the cost and the result
    // being compared.
    void Step() { world_.Step(kStep, 8, 3); }
    double MeanY() const {
        double y = 0;
        for (auto* b : balls_) y += b->GetPosition().y;
        return y / static_cast<double>(balls_.size());
    }

private:
    b2World world_;
    std::vector<b2Body*> balls_;
};

// range(0): untimed steps first (0: the fall, 200: a settling pile, 300:
// every resting body asleep); range(1): the layout.
std::string CaseName(int warmup, int layout) {
    return std::string(layout == kResting ? "resting" : "pile") + " after " + std::to_string(warmup) +
           " steps";
}

// Each iteration builds a new scene, steps it through the warm-up untimed and reports just the 100
// timed steps, 2 s of simulated time. The totals carry on from call to call, so us_per_step is a
// mean over all calls for the case so far.
template <class Scene>
void Run(benchmark::State& state, const char* name) {
    const int warmup = static_cast<int>(state.range(0));
    const int layout = static_cast<int>(state.range(1));
    Totals& t = Results()[std::string(name) + "/" + CaseName(warmup, layout)];
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(layout);
        for (int i = 0; i < warmup; ++i) scene->Step();
        auto start = Clock::now();
        for (int i = 0; i < kTimedSteps; ++i) scene->Step();
        double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        t.seconds += s;
        t.steps += kTimedSteps;
        t.meanY = scene->MeanY();
    }
    state.counters["us_per_step"] = benchmark::Counter(t.seconds * 1e6 / static_cast<double>(t.steps));
    state.counters["mean_y"] = t.meanY;
}

void BM_EngineStep(benchmark::State& state) {
    Run<EngineScene>(state, "engine");
}
void BM_BareBox2dStep(benchmark::State& state) {
    Run<BareScene>(state, "bare");
}

// Manual time makes the framework use the value given to SetIterationTime, which leaves out
// building the scene and the warm-up.
void Cases(benchmark::internal::Benchmark* b) {
    b->Args({0, kPile})->Args({200, kPile})->Args({300, kResting});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
}
BENCHMARK(BM_BareBox2dStep)->Apply(Cases);
BENCHMARK(BM_EngineStep)->Apply(Cases);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunInterleaved(argc, argv, 6)) return 1;
    for (const auto& [key, e] : Results()) {
        if (!key.starts_with("engine/")) continue;
        std::string which = key.substr(7);
        auto b = Results().find("bare/" + which);
        // A benchmark filter can leave one side without totals; the pair is then skipped, which
        // also avoids a division by zero.
        if (b == Results().end() || b->second.steps == 0 || e.steps == 0) continue;
        double engineStep = e.seconds / static_cast<double>(e.steps);
        double bareStep = b->second.seconds / static_cast<double>(b->second.steps);
        std::printf("%s: engine %.1f us/step, bare Box2D %.1f us/step, overhead %.2fx (goal <= 1.30x)%s\n",
                    which.c_str(), engineStep * 1e6, bareStep * 1e6, engineStep / bareStep,
                    e.meanY == b->second.meanY ? ", same result" : ", results differ");
    }
    return 0;
}
