#pragma once
// Wire doubles a float cannot hold and the floats a reader keeps of them:
// past the range the largest float of that sign, not a number 0.

#include <array>
#include <limits>

namespace testing_support {

struct TWireDoubleCase {
    double wire;
    float kept;
};

inline constexpr std::array<TWireDoubleCase, 4> kWireDoubleCases = {{
    {1e300, std::numeric_limits<float>::max()},
    {-1e300, -std::numeric_limits<float>::max()},
    {std::numeric_limits<double>::quiet_NaN(), 0.0f},
    {-0.5, -0.5f},
}};

}  // namespace testing_support
