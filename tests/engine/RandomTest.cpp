/*
 * Checks the bounds of the random ranges and that a seed fixes the sequence. The generator is
 * reached through static calls and its state is shared, so tests that need a known sequence call
 * InitState first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/objects/Random.h"

namespace engine {
namespace {

TEST(Random, IntRangeExcludesItsMaximum) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = Random::Range(-1, 3);
        ASSERT_GE(r, -1);
        ASSERT_LT(r, 3);
        seen.insert(r);
    }
    // With 2000 draws over four values, each should turn up, which also proves that the minimum is
    // included.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
}

TEST(Random, IntRangeGivesMinimumWhenMaximumIsNotAbove) {
    for (auto [min, max] : {std::pair{5, 5}, std::pair{5, 2}, std::pair{0, -10}}) {
        EXPECT_EQ(Random::Range(min, max), min) << min << " " << max;
    }
}

TEST(Random, IntRangeSpanningEveryIntStaysInside) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, too wide for an int, so computing it in int would overflow.
        int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST(Random, FloatRangeAndValueIncludeBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        // Float bounds may come in either order, unlike int bounds, where a lower maximum yields
        // the minimum.
        float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> out;
        // Alternates int and float draws, so both kinds must follow the seed.
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    Random::InitState(12345);
    EXPECT_EQ(Random::seed(), 12345);
    std::vector<float> first = draw();
    Random::InitState(12345);
    EXPECT_EQ(draw(), first);
    Random::InitState(12346);
    EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace engine
