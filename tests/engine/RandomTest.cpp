/*
 * Checks the random generator for repeatable sequences, correct bounds and an even spread. Every
 * generator is given a fixed seed, so the statistical checks draw the same numbers on each run and
 * do not fail now and then. Integer ranges leave out their second argument, while float ranges and
 * Value may reach both ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/app/Random.h"

using engine::Random;

namespace {

std::vector<uint32_t> Draw(Random& random, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.NextU32());
    return values;
}

TEST(RandomTest, SeedFixesTheSequence) {
    Random a(42);
    Random b(42);
    std::vector<uint32_t> first = Draw(a, 1000);
    EXPECT_EQ(first, Draw(b, 1000));
    // Seeding again must restart the sequence from its first value, even after 1000 draws.
    a.Seed(42);
    EXPECT_EQ(Draw(a, 1000), first);
    Random other(43);
    EXPECT_NE(Draw(other, 10), std::vector<uint32_t>(first.begin(), first.begin() + 10));
}

// Recorded runs replay only if these never change, on any compiler.
TEST(RandomTest, KnownValuesForSeed) {
    Random random(12345);
    EXPECT_EQ(Draw(random, 4), (std::vector<uint32_t>{1411482639u, 3165192603u, 3360792183u, 2433038347u}));
}

struct IntCase {
    int min;
    int maxExclusive;
    int low;  // expected closed interval
    int high;
};

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    // Equal arguments return that number. With reversed ones the first is still included and the
    // second left out, so (5, 2) gives 3 to 5.
    const IntCase cases[] = {
        {0, 3, 0, 2}, {-5, 5, -5, 4}, {7, 8, 7, 7}, {10, 10, 10, 10}, {5, 2, 3, 5}, {-1, -4, -3, -1},
    };
    Random random(1);
    for (const IntCase& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.low) << c.min << ".." << c.maxExclusive;
            ASSERT_LE(v, c.high) << c.min << ".." << c.maxExclusive;
            ++seen[v];
        }
        // No range here has more than ten values, so 2000 draws are plenty to meet each of them.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1))
            << c.min << ".." << c.maxExclusive;
    }
}

TEST(RandomTest, IntRangeHandlesTheWholeIntSpan) {
    Random random(2);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 4294967295, does not fit in an int, so computing it in int
        // would overflow.
        int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsUniform) {
    Random random(3);
    constexpr int Draws = 100000;
    std::vector<int> buckets(10, 0);
    for (int i = 0; i < Draws; ++i) ++buckets[random.Range(0, 10)];
    // Each bucket expects 100000 / 10 = 10000 hits and may differ by 10000 / 20 = 500.
    for (int count : buckets) EXPECT_NEAR(count, Draws / 10, Draws / 10 / 20);
}

TEST(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
    struct Case {
        float min, max, low, high;
    };
    const Case cases[] = {
        {0, 1, 0, 1}, {-2.5f, 2.5f, -2.5f, 2.5f}, {3, 3, 3, 3}, {5, 1, 1, 5}, {0.1f, 0.7f, 0.1f, 0.7f}};
    Random random(4);
    for (const Case& c : cases) {
        // Both start at the opposite end, so that the first draw replaces them.
        float smallest = c.high;
        float largest = c.low;
        for (int i = 0; i < 20000; ++i) {
            float v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws spread over the whole interval.
        EXPECT_LE(smallest, c.low + (c.high - c.low) * 0.01f);
        EXPECT_GE(largest, c.high - (c.high - c.low) * 0.01f);
    }
}

TEST(RandomTest, ValueIsInUnitIntervalWithMeanOneHalf) {
    Random random(5);
    double sum = 0;
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / Draws, 0.5, 0.01);
}

}  // namespace
