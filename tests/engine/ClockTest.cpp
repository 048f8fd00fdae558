#include <gtest/gtest.h>

#include <chrono>

#include "engine/objects/Clock.h"

namespace {

double SteadySecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The client's clock is the system's steady clock, counted from the clock's
// making: what measures real time between frames (SteadySeconds) reads the
// same clock as the library's steady clock.
TEST(SteadyClock, ReadsTheSystemsSteadyClockFromItsMaking) {
    const double before = SteadySecondsNow();
    engine::SteadyClock clock;
    const double first = clock.Now();
    const double second = clock.Now();
    const double after = SteadySecondsNow();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
    EXPECT_LE(second, after - before + 1e-6);
    EXPECT_GE(clock.SteadySeconds(second), before - 1e-6);
    EXPECT_LE(clock.SteadySeconds(second), after + 1e-6);
}

}  // namespace
