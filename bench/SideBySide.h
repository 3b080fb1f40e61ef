#pragma once
// Cases compared side by side take turns: one world per case and round, the
// rounds starting with another case each time, so that noise (the clock,
// the caches, other processes) falls on all of them alike. Worlds are never
// alive together: the game's statics belong to the one that runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace bench {

// Out of line so a profiler can be told to look at the timed frames only
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrames*').
[[gnu::noinline]] inline double TimedFrames(engine::World& world, int frames, float frame) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Frame(frame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The case that plays k-th in round `round`.
inline size_t CaseInRound(size_t round, size_t k, size_t cases) {
    return (round + k) % cases;
}

// Runs the registered benchmarks; unless the command line sets the rounds,
// every case in random order and `repetitions` rounds each, so drifting noise
// favours neither side of a comparison. False on an unknown argument.
inline bool RunInterleaved(int argc, char** argv, int repetitions) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string rounds = "--benchmark_repetitions=" + std::to_string(repetitions);
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!chosen) {
        args.push_back(interleave.data());
        args.push_back(rounds.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace bench
