// The shared gauge rule: a maximum of 0 reads as 1 and the fill stays in [0, 1].

#include <gtest/gtest.h>

#include <limits>

#include "ui/GaugeFill.h"

namespace {

TEST(GaugeFill, AZeroMaximumCountsAsOneAndTheFillIsClamped) {
    struct TCase {
        float value, maximum, shownMaximum, fill;
    };
    const TCase cases[] = {
        {5, 10, 10, 0.5f}, {0, 0, 1, 0.0f},  {3, 0, 1, 1.0f},   {12, 8, 8, 1.0f},
        {-2, 10, 10, 0.0f}, {4, -8, -8, 0.0f}, {65535, 65535, 65535, 1.0f},
    };
    for (const TCase& c : cases) {
        EXPECT_FLOAT_EQ(gauge::Maximum(c.maximum), c.shownMaximum) << c.value << "/" << c.maximum;
        EXPECT_FLOAT_EQ(gauge::Fill(c.value, c.maximum), c.fill) << c.value << "/" << c.maximum;
    }
    EXPECT_FLOAT_EQ(gauge::Fill(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.0f);
}

}  // namespace
