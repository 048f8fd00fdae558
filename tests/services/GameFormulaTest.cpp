/*
 * Checks the number formulas of CGameFormula against tables of worked values, with the weight on
 * the edges: where a curve begins and ends, where a cap is reached and where 32 bits no longer
 * suffice. The functions are static and need no world, so plain tests do. Each table runs within
 * one test, and SCOPED_TRACE names the input that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/objects/Errors.h"
#include "services/CGameFormula.h"

namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

TEST(GameFormula, StepCostFollowsTheCurveFrom2To150) {
    struct Case {
        std::int32_t n;
        std::int32_t cost;
    };
    // Results are rounded to the nearest integer, so 15.71 becomes 16. At n = 1 the curve itself
    // would give 10, but costs start at 2 and the result is 0.
    const Case cases[] = {
        {kMinInt, 0}, {0, 0}, {1, 0},
        {2, 11},      // 1.2 x 1 + 10 = 11.2
        {3, 16},      // 1.2 x 2^2.25 + 10 = 15.71
        {4, 24},      // 1.2 x 3^2.25 + 10 = 24.21
        {17, 624},    // 1.2 x 16^2.25 + 10 = 1.2 x 512 + 10 = 624.4
        {150, 93089}, // 1.2 x 149^2.25 + 10 = 93088.71
        {151, 0}, {kMaxInt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CGameFormula::StepCost(c.n), c.cost);
    }
}

TEST(GameFormula, SumStepCostsGivesTheExperienceOfEachLevel) {
    // The experience a level needs is the sum up to level + 1.
    struct Case {
        std::int32_t count;
        std::int32_t sum;
    };
    // The count has to be cut to 150 before summing; otherwise kMaxInt would mean some two billion
    // steps.
    const Case cases[] = {
        {kMinInt, 0}, {-3, 0}, {0, 0}, {1, 0},
        {2, 11},            // level 1
        {3, 27},            // level 2: 11 + 16
        {4, 51},            // level 3: 27 + 24
        {150, 4315447},     // level 149: every step cost
        {151, 4315447},     // steps beyond 150 add nothing
        {1000, 4315447},
        {kMaxInt, 4315447},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(CGameFormula::SumStepCosts(c.count), c.sum);
    }
}

TEST(GameFormula, ClassLevelCodeKeepsTheLowByteForClasses1To10) {
    struct Case {
        std::int32_t itemClass;
        std::int32_t level;
        std::uint8_t code;
    };
    // The code is level x 5 + class x 10 + 5, cut to its low byte. For kMaxInt the product no
    // longer fits 32 bits, so it must be computed without signed overflow. A 0 does not prove that
    // the input was refused: by this formula class 1 at level 253 gives 1280, whose low byte is
    // also 0.
    const Case cases[] = {
        {1, 0, 15},         // 0 + 10 + 5
        {3, 3, 50},         // the item table's check: class as both arguments
        {10, 0, 105},
        {10, 30, 255},      // 150 + 100 + 5
        {10, 31, 4},        // 260 mod 256
        {5, kMaxInt, 50},   // (2147483647 x 5 + 55) mod 256
        {0, 5, 0}, {11, 5, 0}, {-1, 5, 0}, {3, -1, 0}, {3, kMinInt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.itemClass << ", " << c.level);
        EXPECT_EQ(CGameFormula::ClassLevelCode(c.itemClass, c.level), c.code);
    }
}

TEST(GameFormula, CapTriangularRisesTo100) {
    struct Case {
        std::int32_t n;
        std::int32_t cap;
    };
    // The value is n(n + 1) / 2 + 9, held at 100, and -1 for a negative n. The product must not
    // wrap before the cap is applied: 65536 x 65537 is already above 2^32.
    const Case cases[] = {
        {kMinInt, -1}, {-1, -1},
        {0, 9}, {1, 10}, {4, 19},
        {12, 87},      // 78 + 9
        {13, 100},     // 91 + 9: the first n that reaches the cap
        {14, 100},
        {65536, 100},  // n(n + 1) no longer fits 32 bits
        {kMaxInt, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CGameFormula::CapTriangular(c.n), c.cap);
    }
}

TEST(GameFormula, RoundToIntRoundsHalvesAwayFromZero) {
    struct Case {
        float value;
        std::int32_t result;
    };
    // The case 2.5 tells this rule from rounding halves to even, which would give 2.
    const Case cases[] = {
        {0.0f, 0}, {-0.4f, 0}, {0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {-2.5f, -3}, {2.4f, 2}, {2.6f, 3},
        {150.0f * 0.7f, 105},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {-2147483648.0f, kMinInt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CGameFormula::RoundToInt(c.value), c.result);
    }
}

TEST(GameFormula, RoundToIntRefusesWhatNoIntegerCanHold) {
    EXPECT_THROW(CGameFormula::RoundToInt(2147483648.0f), engine::OverflowError);
    // Floats are 256 apart just below -2^31, so this is the first one past the smallest integer,
    // which itself is still accepted.
    EXPECT_THROW(CGameFormula::RoundToInt(-2147483904.0f), engine::OverflowError);
    EXPECT_THROW(CGameFormula::RoundToInt(1e20f), engine::OverflowError);
    // NaN and infinity raise a different error from finite values that are merely too large, so a
    // caller can tell them apart.
    EXPECT_THROW(CGameFormula::RoundToInt(std::nanf("")), engine::FormatError);
    EXPECT_THROW(CGameFormula::RoundToInt(std::numeric_limits<float>::infinity()), engine::FormatError);
}

}  // namespace
