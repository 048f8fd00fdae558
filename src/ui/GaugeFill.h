#pragma once
// The one rule for a value/maximum gauge: a maximum of 0 counts as 1, so the
// label never reads 0 and the fill never divides by zero; the fill stays
// within [0, 1] whatever the two values are.

#include <algorithm>

namespace gauge {

inline float Maximum(float maximum) noexcept { return maximum == 0.0f ? 1.0f : maximum; }

inline float Fill(float value, float maximum) noexcept {
    const float fill = value / Maximum(maximum);
    // A NaN (never from whole values) reads as empty.
    if (!(fill > 0.0f)) return 0.0f;
    return std::min(fill, 1.0f);
}

}  // namespace gauge
