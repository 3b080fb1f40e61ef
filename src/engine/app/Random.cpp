/*
 * A PCG generator with 64 bits of state and 32-bit output; the same seed gives the same sequence.
 * The float and integer ranges are all built on NextU32, so each call moves the sequence on, and
 * Below may draw more than once.
 */
#include "engine/app/Random.h"

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t Multiplier = 6364136223846793005ULL;
constexpr uint64_t Stream = 1442695040888963407ULL;
}  // namespace

void Random::Seed(uint64_t seed) {
    state = 0;
    // The increment must be odd for the generator to reach its full period.
    increment = Stream | 1u;
    NextU32();
    state += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state;
    state = old * Multiplier + increment;
    auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rotation is 0, into a shift by 0.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    // 24 bits fit a float exactly, so both 0 and 1 are reachable and no rounding differs between machines.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding could step just past a bound; min and max may come in either order.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

// The second bound is excluded in both directions: Range(5, 2) has span 3 and gives 5, 4 or 3. The
// 64-bit steps keep wide ranges from overflowing.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive == min) return min;
    if (maxExclusive > min) {
        auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(min) - maxExclusive);
    return static_cast<int>(static_cast<int64_t>(min) - Below(span));
}

// bound must not be 0. For bound 3 the threshold is 1, so only r = 0 is redrawn, leaving a count
// divisible by 3.
uint32_t Random::Below(uint32_t bound) {
    // Rejecting the short tail keeps every value equally likely.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = NextU32();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace engine
