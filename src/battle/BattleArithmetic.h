#pragma once
// The battle's server values (lives, amounts, gauges, totals) are 32-bit
// fields a peer chooses freely: their sums and differences are taken in 64
// bits and clamped to the 32-bit range where they are kept in 32 bits.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace battle_math {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

constexpr std::int32_t Clamp32(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp(value, kMin32, kMax32));
}

// A scaled amount (a share of a change), truncated toward zero; NaN gives 0.
inline std::int32_t Clamp32(double value) noexcept {
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(
        std::trunc(std::clamp(value, static_cast<double>(kMin32), static_cast<double>(kMax32))));
}

constexpr std::int32_t Add(std::int64_t a, std::int64_t b) noexcept { return Clamp32(a + b); }
constexpr std::int32_t Sub(std::int64_t a, std::int64_t b) noexcept { return Clamp32(a - b); }

}  // namespace battle_math
