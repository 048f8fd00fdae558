#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "services/ServerArithmetic.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(ServerArithmetic, WireDoublesNarrowToAFiniteOrderedFloat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double wire;
        float expected;
    } cases[] = {
        {2.5, 2.5f},
        {-0.25, -0.25f},
        {1e300, kFloatMax},
        {-1e300, -kFloatMax},
        {inf, kFloatMax},
        {-inf, -kFloatMax},
        {nan, 0.0f},
        {-nan, 0.0f},
        {static_cast<double>(kFloatMax), kFloatMax},
        {-static_cast<double>(kFloatMax), -kFloatMax},
        {std::numeric_limits<float>::min(), std::numeric_limits<float>::min()},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()},
        {1e-300, 0.0f},
        {std::numeric_limits<double>::max(), kFloatMax},
        {std::numeric_limits<double>::lowest(), -kFloatMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wire);
        const float narrowed = server_math::NarrowToFloat(c.wire);
        EXPECT_TRUE(std::isfinite(narrowed));
        EXPECT_EQ(narrowed, c.expected);
    }
    EXPECT_EQ(server_math::Finite(kFloatMax * 2.0f), kFloatMax);
    EXPECT_EQ(server_math::Finite(-kFloatMax * 2.0f), -kFloatMax);
    EXPECT_EQ(server_math::Finite(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(ServerArithmetic, SumsDifferencesNegationsAndProductsClampTo32Bits) {
    const struct {
        const char* what;
        std::int32_t got;
        std::int32_t expected;
    } cases[] = {
        {"sum over the top", server_math::Add(1311246912, kMax), kMax},
        {"sum under the bottom", server_math::Add(kMin, -1), kMin},
        {"sum in range", server_math::Add(-5, 7), 2},
        {"difference under the bottom", server_math::Sub(kMin, 2), kMin},
        {"difference over the top", server_math::Sub(kMax, kMin), kMax},
        {"difference of wide extremes", server_math::Sub(kMax64, kMin64), kMax},
        {"sum of wide extremes", server_math::Add(kMin64, kMin64), kMin},
        {"negated minimum", server_math::Neg(kMin), kMax},
        {"negated maximum", server_math::Neg(kMax), -kMax},
        {"negated wide minimum", server_math::Neg(kMin64), kMax},
        {"product over the top", server_math::Mul(kMax, kMax), kMax},
        {"product under the bottom", server_math::Mul(kMin, kMax), kMin},
        {"product of minimums", server_math::Mul(kMin, kMin), kMax},
        {"product of minimum and -1", server_math::Mul(kMin, -1), kMax},
        {"product in range", server_math::Mul(-3, 7), -21},
        {"NaN as an integer", server_math::Clamp32(std::numeric_limits<double>::quiet_NaN()), 0},
        {"huge double", server_math::Clamp32(1e300), kMax},
        {"tiny double", server_math::Clamp32(-1e300), kMin},
        {"fraction toward zero", server_math::Clamp32(-2.75), -2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(ServerArithmetic, NarrowerAndWiderKeptWidthsClampAtTheirOwnLimits) {
    EXPECT_EQ(server_math::ClampTo<std::uint8_t>(std::int64_t{300}), 255);
    EXPECT_EQ(server_math::ClampTo<std::uint8_t>(std::int64_t{-1}), 0);
    EXPECT_EQ(server_math::ClampTo<std::uint16_t>(std::int64_t{70000}), 65535);
    EXPECT_EQ(server_math::ClampTo<std::int16_t>(std::int64_t{-40000}), -32768);
    EXPECT_EQ(server_math::ClampTo<std::uint32_t>(kMax64), 4294967295u);
    EXPECT_EQ(server_math::ClampTo<std::uint64_t>(kMin64), 0u);
    EXPECT_EQ(server_math::ClampTo<std::int64_t>(1e300), kMax64);
    EXPECT_EQ(server_math::ClampTo<std::int64_t>(-1e300), kMin64);
    EXPECT_EQ(server_math::ClampTo<std::uint64_t>(1e300), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(server_math::AddWide(kMax64, 1), kMax64);
    EXPECT_EQ(server_math::SubWide(kMin64, 1), kMin64);
}

}  // namespace
