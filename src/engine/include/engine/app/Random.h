#pragma once
#include <cstdint>

namespace engine {

// Seeded source of uniform numbers (PCG32). The same seed gives the same
// sequence on every platform and compiler, which replays rely on.
class Random {
public:
    static constexpr uint64_t DefaultSeed = 0;

    explicit Random(uint64_t seed = DefaultSeed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between min and max, both included; the bounds may come in either order.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when they are equal; (maxExclusive, min] when reversed.
    int Range(int min, int maxExclusive);

private:
    uint32_t Below(uint32_t bound);

    uint64_t state = 0;
    uint64_t increment = 0;
};

}  // namespace engine
