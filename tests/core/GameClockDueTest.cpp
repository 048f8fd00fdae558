#include <gtest/gtest.h>

#include <cmath>

#include "core/GameClockDue.h"

namespace {

// A script asleep until GameClockDue must not wake after the first clock
// reading at which its wait is over, in either form the scripts check it, at
// any uptime: the reading is the world's double time cast to float.
TEST(GameClockDue, IsNeverLaterThanTheFirstReadingThatEndsTheWait) {
    const float starts[] = {0.0f, 0.1f, 1.0f / 3.0f, 29.99f, 1234.567f, 86400.3f, 1e6f + 0.5f, 3e7f};
    const float intervals[] = {30.0f, 20.0f, 0.05f};
    for (float start : starts) {
        for (float interval : intervals) {
            SCOPED_TRACE(testing::Message() << start << " + " << interval);
            const double due = GameClockDue(start, interval);
            const double before = std::nextafter(due, 0.0);
            const float reading = static_cast<float>(before);
            EXPECT_FALSE(reading >= start + interval);
            EXPECT_FALSE(reading - start >= interval);
            // Early by a frame, or by the clock's rounding once that is more.
            const double exact = static_cast<double>(start) + interval;
            EXPECT_GE(due, exact - std::max(kGameClockDueMargin, exact * 1e-6));
        }
    }
}

}  // namespace
