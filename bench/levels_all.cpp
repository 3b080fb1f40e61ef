// Every shipped level played headless by its own input script, as `hilt
// --headless --level` plays it (until the script's end plus 3 s), every
// frame timed from the first. The levels take turns round by round.
// Goals: every level at most 5 us a frame; Level 27 at most 1.3x Level 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShippedLevel.h"
#include "SideBySide.h"
#include "engine/input/InputScript.h"

namespace {

// Times the levels in one process, keeps each one's cost per frame in a table that outlives the
// benchmark, and prints it from main. Frame counts are worked out from the input scripts first;
// then each iteration is one round in which every level gets a fresh world. main has to run the
// benchmarks before it reads the table, since the samples come from there.
constexpr int kLevels = 50;
constexpr double kAfterScript = 3.0;

std::map<int, std::vector<double>>& MicrosPerFrame() {
    static std::map<int, std::vector<double>> r;
    return r;
}

void BM_EveryShippedLevel(benchmark::State& state) {
    std::string error;
    if (!bench::PrepareProcess(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One slot more than there are levels, so a level's number is its index; slot 0 stays unused.
    std::vector<int> frames(kLevels + 1, 0);
    for (int n = 1; n <= kLevels; ++n) {
        engine::InputScript script;
        if (!engine::InputScript::Load(bench::LevelFile(n, ".input.json"),
                                       engine::Project::Get().inputActions, script, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Adding 0.5 before the cut to int rounds to the nearest frame: a 10.26 s script gives
        // 13.26 * 60 = 795.6, so 796.
        frames[size_t(n)] =
            int((app::ScriptDuration(script, bench::kFrameSeconds) + kAfterScript) * 60 + 0.5);
    }
    size_t round = 0;
    for (auto _ : state) {
        double total = 0;
        for (size_t k = 0; k < kLevels; ++k) {
            const int n = int(bench::CaseInRound(round, k, kLevels)) + 1;
            auto world =
                bench::StartLevel(bench::LevelFile(n, ".tmj"), bench::LevelFile(n, ".input.json"), error);
            if (!world) {
                state.SkipWithError(error.c_str());
                return;
            }
            double s = bench::TimedFrames(*world, frames[size_t(n)], bench::kFrameSeconds);
            // Seconds to microseconds, then per frame: 0.0039 s over 780 frames is 5 us.
            MicrosPerFrame()[n].push_back(s * 1e6 / frames[size_t(n)]);
            total += s;
        }
        // The round's time is the frames alone, without the loading done by StartLevel.
        state.SetIterationTime(total);
        ++round;
    }
}

BENCHMARK(BM_EveryShippedLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("us a frame over the whole scripted run, min / median / max over rounds (goal <= 5 us)\n");
    int slowest = 0;
    double slowestMedian = 0;
    for (const auto& [n, us] : MicrosPerFrame()) {
        bench::Spread s = bench::SpreadOf(us);
        std::printf("Level %2d: %s\n", n, bench::Show(s, "us").c_str());
        if (s.median > slowestMedian) {
            slowestMedian = s.median;
            slowest = n;
        }
    }
    auto& r = MicrosPerFrame();
    // Indexing creates an empty entry for a level that never ran, hence the emptiness test. The
    // sizes must match because sample i of both levels is divided as a pair; a round stopped
    // between the two leaves them unequal and prints no ratio.
    if (!r[1].empty() && r[27].size() == r[1].size()) {
        std::vector<double> ratio;
        for (size_t i = 0; i < r[1].size(); ++i) ratio.push_back(r[27][i] / r[1][i]);
        std::printf("Level 27 against Level 1 (goal <= 1.3x): %s\n",
                    bench::Show(bench::SpreadOf(ratio), "x").c_str());
    }
    std::printf("slowest: Level %d, median %.2f us\n", slowest, slowestMedian);
    return 0;
}
