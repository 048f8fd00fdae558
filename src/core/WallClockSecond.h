#pragma once
// The seconds part (0 to 59) of the wall clock, for the scripts that step
// once per change of it. They read it at their own turn in every frame: the
// wall clock is not the frame's clock, so no sleep can be timed to its next
// second.

#include <cstdint>

#include "engine/lib/DateTime.h"

inline std::uint8_t ReadWallClockSecond() {
    const std::int64_t part = engine::DateTime::UtcNowUnixSeconds() % 60;
    return static_cast<std::uint8_t>(part < 0 ? part + 60 : part);
}
