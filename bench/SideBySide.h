#pragma once
// Cases compared side by side take turns: one world per case and round, the
// rounds starting with another case each time, so that noise (the clock,
// the caches, other processes) falls on all of them alike. Worlds are never
// alive together: the game's statics belong to the one that runs.
#include <chrono>
#include <cstddef>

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

}  // namespace bench
