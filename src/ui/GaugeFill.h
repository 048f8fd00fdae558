#pragma once
// How full a gauge is: value over maximum, a maximum of 0 counted as 1, the
// fill kept within [0, 1]. Every window's gauges use this one rule.

#include <algorithm>

inline float GaugeFill(double value, double maximum) {
    const double divisor = maximum == 0.0 ? 1.0 : maximum;
    return static_cast<float>(std::clamp(value / divisor, 0.0, 1.0));
}
