// Loading a level: Level 1 as shipped, and Level 1 with 500 to 9,900 more of
// its own Snails placed in the map beyond its end, each loaded as
// `hilt --level` loads it and timed to the end of the first frame (where
// every object's start-up runs). The cases take turns round by round.
// Goal: the time per 1,000 walkers stays flat (within 1.3x from 500 to 9,900).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "ShippedLevel.h"
#include "SideBySide.h"

namespace {

constexpr int kWalkers[] = {0, 500, 1000, 2500, 5000, 9900};
constexpr int kGap = 40;  // tiles past the level's end: far from anything the hero reaches

std::map<int, std::vector<double>>& LoadSeconds() {
    static std::map<int, std::vector<double>> r;
    return r;
}

void BM_LoadLevel1WithWalkers(benchmark::State& state) {
    std::string error;
    if (!bench::PrepareProcess(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::unique_ptr<bench::TempMap>> maps;
    for (int walkers : kWalkers) {
        engine::TiledMap map;
        if (!bench::ReadShippedMap(1, map, error) || !bench::AddFarWalkers(map, walkers, kGap, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        maps.push_back(std::make_unique<bench::TempMap>(map, "load-" + std::to_string(walkers)));
    }
    const std::string script = bench::LevelFile(1, ".input.json");
    constexpr size_t kCases = std::size(kWalkers);
    size_t round = 0;
    for (auto _ : state) {
        double slowest = 0;
        for (size_t k = 0; k < kCases; ++k) {
            const size_t c = bench::CaseInRound(round, k, kCases);
            auto start = std::chrono::steady_clock::now();
            auto world = bench::StartLevel(maps[c]->path.string(), script, error);
            if (!world) {
                state.SkipWithError(error.c_str());
                return;
            }
            world->Frame(bench::kFrameSeconds);
            double s = bench::Seconds(start);
            LoadSeconds()[kWalkers[c]].push_back(s);
            slowest = std::max(slowest, s);
            world.reset();
        }
        state.SetIterationTime(slowest);
        ++round;
    }
}

BENCHMARK(BM_LoadLevel1WithWalkers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::vector<double>& alone = LoadSeconds()[0];
    std::printf("load to the end of the first frame, min / median / max over rounds\n");
    std::vector<double> medians;
    for (const auto& [walkers, seconds] : LoadSeconds()) {
        std::vector<double> ms;
        for (double s : seconds) ms.push_back(s * 1e3);
        std::printf("%5d walkers: %s", walkers, bench::Show(bench::SpreadOf(ms), "ms").c_str());
        if (walkers > 0 && alone.size() == seconds.size()) {
            // Each round's walkers against the same round's Level 1 alone.
            std::vector<double> per1000;
            for (size_t i = 0; i < seconds.size(); ++i)
                per1000.push_back((seconds[i] - alone[i]) * 1e3 / (walkers / 1000.0));
            bench::Spread s = bench::SpreadOf(per1000);
            medians.push_back(s.median);
            std::printf(", walkers' share %s per 1,000", bench::Show(s, "ms").c_str());
        }
        std::printf("\n");
    }
    if (medians.size() > 1)
        std::printf("per 1,000 walkers, 9,900 against 500 (goal <= 1.3x): %.2fx\n",
                    medians.back() / medians.front());
    return 0;
}
