#pragma once
// The seconds part of the wall clock for a script that steps once per change
// of it and sleeps between the changes. One reading gives both the second and
// the time to the next one, so the two cannot straddle a change. The wall
// clock and the frame's real time are separate clocks: the wake is put a
// little early (an early wake finds the same second and only sleeps again),
// never late, so the second a sleeper last saw is the one the last frame saw.

#include <cstdint>

#include "engine/lib/DateTime.h"

inline constexpr double kWallSecondWakeEarly = 0.02;

struct TWallClockSecond {
    std::uint8_t second = 0;  // 0 to 59
    double wakeIn = 0.0;      // frame-clock seconds to sleep before the next second
};

inline TWallClockSecond ReadWallClockSecond() {
    const std::int64_t ms = engine::DateTime::UtcNowUnixMilliseconds();
    const std::int64_t intoMinute = ((ms % 60'000) + 60'000) % 60'000;
    const std::int64_t intoSecond = intoMinute % 1000;
    return {static_cast<std::uint8_t>(intoMinute / 1000),
            static_cast<double>(1000 - intoSecond) / 1000.0 - kWallSecondWakeEarly};
}
