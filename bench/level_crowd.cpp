// Crowds of the shipped Snail placed in Level 1's map, loaded as `hilt
// --level` loads it, every frame timed from the first.
//  - Far: Level 1 played by its script, alone and with 5,000 Snails beyond
//    its end, 3,000 frames. Goal: at most 1.25x Level 1 alone over the whole
//    run, at most 1.1x once settled (frames 301-3,000, labelled so).
//  - Awake: Level 1's ground without its hero (so no enemy is ever put to
//    sleep) with 0, 100 and 3,000 Snails, 600 frames. Goal: the cost per
//    Snail at 3,000 at most 1.2x that at 100.
// The cases of each group take turns round by round (SideBySide.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShippedLevel.h"
#include "SideBySide.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr int kGap = 40;
constexpr int kFarFrames = 3000, kSettleFrames = 300;
constexpr int kAwakeFrames = 600;

struct Run {
    double whole = 0, settled = 0;  // seconds
};
using Results = std::map<int, std::vector<Run>>;
Results& FarResults() {
    static Results r;
    return r;
}
Results& AwakeResults() {
    static Results r;
    return r;
}

bool MakeMaps(const std::vector<int>& crowds, bool withHero, const char* tag,
              std::vector<std::unique_ptr<bench::TempMap>>& maps, std::string& error) {
    for (int n : crowds) {
        engine::TiledMap map;
        if (!bench::ReadShippedMap(1, map, error) || !bench::AddFarWalkers(map, n, kGap, error)) return false;
        if (!withHero) bench::RemoveHero(map);
        maps.push_back(std::make_unique<bench::TempMap>(map, std::string(tag) + std::to_string(n)));
    }
    return true;
}

// Each round plays every case once, from a fresh world, in turn.
void PlayRounds(benchmark::State& state, const std::vector<int>& crowds, bool withHero, int frames,
                const char* script, Results& out) {
    std::string error;
    if (!bench::PrepareProcess(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::unique_ptr<bench::TempMap>> maps;
    if (!MakeMaps(crowds, withHero, withHero ? "far-" : "awake-", maps, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t round = 0;
    for (auto _ : state) {
        double slowest = 0;
        for (size_t k = 0; k < crowds.size(); ++k) {
            const size_t c = bench::CaseInRound(round, k, crowds.size());
            auto world = bench::StartLevel(maps[c]->path.string(), script, error);
            if (!world) {
                state.SkipWithError(error.c_str());
                return;
            }
            Run r;
            r.whole = bench::TimedFrames(*world, kSettleFrames, bench::kFrameSeconds);
            r.settled = bench::TimedFrames(*world, frames - kSettleFrames, bench::kFrameSeconds);
            r.whole += r.settled;
            if (withHero && engine::Prefs::Global().GetInt("StarLevel1") != 3) {
                state.SkipWithError("the script did not finish Level 1");
                return;
            }
            out[crowds[c]].push_back(r);
            slowest = std::max(slowest, r.whole);
        }
        state.SetIterationTime(slowest);
        ++round;
    }
}

void BM_Level1WithFarWalkers(benchmark::State& state) {
    static const std::string script = bench::LevelFile(1, ".input.json");
    PlayRounds(state, {0, 5000}, true, kFarFrames, script.c_str(), FarResults());
}
void BM_AwakeWalkers(benchmark::State& state) {
    PlayRounds(state, {0, 100, 3000}, false, kAwakeFrames, "", AwakeResults());
}

BENCHMARK(BM_Level1WithFarWalkers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_AwakeWalkers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void ReportFar() {
    Results& r = FarResults();
    if (r[0].empty() || r[5000].size() != r[0].size()) return;
    std::vector<double> alone, crowd, whole, settled;
    for (size_t i = 0; i < r[0].size(); ++i) {
        alone.push_back(r[0][i].whole * 1e6 / kFarFrames);
        crowd.push_back(r[5000][i].whole * 1e6 / kFarFrames);
        whole.push_back(r[5000][i].whole / r[0][i].whole);
        settled.push_back(r[5000][i].settled / r[0][i].settled);
    }
    std::printf("Level 1 alone: %s a frame over %d frames from the first\n",
                bench::Show(bench::SpreadOf(alone), "us").c_str(), kFarFrames);
    std::printf("Level 1 + 5,000 far Snails: %s a frame\n",
                bench::Show(bench::SpreadOf(crowd), "us").c_str());
    std::printf("  ratio, whole run (goal <= 1.25x): %s\n", bench::Show(bench::SpreadOf(whole), "x").c_str());
    std::printf("  ratio, settled only, frames %d-%d (goal <= 1.1x): %s\n", kSettleFrames + 1, kFarFrames,
                bench::Show(bench::SpreadOf(settled), "x").c_str());
}

void ReportAwake() {
    Results& r = AwakeResults();
    if (r[0].empty() || r[100].size() != r[0].size() || r[3000].size() != r[0].size()) return;
    std::vector<double> at100, at3000, ratio;
    for (size_t i = 0; i < r[0].size(); ++i) {
        double base = r[0][i].whole;
        double a = (r[100][i].whole - base) * 1e6 / kAwakeFrames / 100;
        double b = (r[3000][i].whole - base) * 1e6 / kAwakeFrames / 3000;
        at100.push_back(a);
        at3000.push_back(b);
        ratio.push_back(b / a);
    }
    std::printf("awake Snails, cost per Snail a frame over %d frames from the first:\n", kAwakeFrames);
    std::printf("  at 100: %s\n", bench::Show(bench::SpreadOf(at100), "us", 3).c_str());
    std::printf("  at 3,000: %s\n", bench::Show(bench::SpreadOf(at3000), "us", 3).c_str());
    std::printf("  3,000 against 100 (goal <= 1.2x): %s\n", bench::Show(bench::SpreadOf(ratio), "x").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReportFar();
    ReportAwake();
    return 0;
}
