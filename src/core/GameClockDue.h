#pragma once
// When a wait on the game clock (AppGlobals::HasElapsed) is over, on the
// world's real-time clock, for a script whose Update sleeps until then. The
// game clock is the frame's real time kept as a float: the due time is put a
// frame early, as an early wake that finds the wait still running only sleeps
// again, while a late one would act a frame late.

#include <algorithm>
#include <cmath>
#include <limits>

inline constexpr double kGameClockDueMargin = 1.0 / 60.0;

inline double GameClockDue(float start, float interval) {
    const double exact = static_cast<double>(start) + static_cast<double>(interval);
    // After days of uptime a float step outgrows a frame: the rounding of the
    // clock's reading and of the wait's own sum (half a step each) sets the margin.
    const double rounding = (std::abs(static_cast<double>(start)) + std::abs(static_cast<double>(interval))) * 2.0 *
                            std::numeric_limits<float>::epsilon();
    return exact - std::max(kGameClockDueMargin, rounding);
}
