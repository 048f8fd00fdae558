#pragma once
// Arithmetic on values a server chooses freely (counts, amounts, lives,
// totals, durations). Sums, differences, negations and products are taken
// wide and clamped to the width they are kept in, so no message can reach
// an overflow; a wire double becomes a float only through NarrowToFloat.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace server_math {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

// The nearest value of T; wider than 64 bits is never asked for.
template <std::integral T>
constexpr T ClampTo(std::int64_t value) noexcept {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(std::clamp<std::int64_t>(value, lo, hi));
    } else {
        if (value <= 0) return 0;
        if (static_cast<std::uint64_t>(value) >= static_cast<std::uint64_t>(hi)) return hi;
        return static_cast<T>(value);
    }
}

// A scaled or floating amount as T, truncated toward zero; NaN gives 0.
template <std::integral T>
inline T ClampTo(double value) noexcept {
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    // hi may round up past T's maximum (64-bit types), so the top is tested apart.
    if (value >= hi) return std::numeric_limits<T>::max();
    if (value <= lo) return std::numeric_limits<T>::min();
    return static_cast<T>(std::trunc(value));
}

constexpr std::int32_t Clamp32(std::int64_t value) noexcept { return ClampTo<std::int32_t>(value); }
inline std::int32_t Clamp32(double value) noexcept { return ClampTo<std::int32_t>(value); }

// 64-bit sums saturate instead of wrapping, so wide totals of wide values stay defined.
constexpr std::int64_t AddWide(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<std::int64_t>::max()
                                                         : std::numeric_limits<std::int64_t>::min();
    return sum;
}
constexpr std::int64_t SubWide(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? std::numeric_limits<std::int64_t>::max()
                                                                : std::numeric_limits<std::int64_t>::min();
    return difference;
}

constexpr std::int32_t Add(std::int64_t a, std::int64_t b) noexcept { return Clamp32(AddWide(a, b)); }
constexpr std::int32_t Sub(std::int64_t a, std::int64_t b) noexcept { return Clamp32(SubWide(a, b)); }
// The negation of the minimum is the maximum, one short of its true value.
constexpr std::int32_t Neg(std::int64_t a) noexcept { return Clamp32(SubWide(0, a)); }
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) noexcept {
    return Clamp32(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

// A wire double as a float. Beyond a float's range it is the float's largest
// value of that sign, so what follows (products, count-downs, sort keys) stays
// finite and ordered; NaN, which orders with nothing, is 0, the value of an
// unset field.
inline float NarrowToFloat(double value) noexcept {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// A float result kept finite: an infinity becomes the float's largest value of its sign, NaN 0.
inline float Finite(float value) noexcept { return NarrowToFloat(static_cast<double>(value)); }

}  // namespace server_math
