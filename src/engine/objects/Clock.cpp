#include "engine/objects/Clock.h"

#include <time.h>

#include <cerrno>
#include <cmath>

namespace engine {

namespace {

double SecondsOf(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The steady clock's reading, the monotonic clock's as the library takes it,
// read from the system straight: a frame's reading then runs no code of the
// C++ library's own.
std::chrono::steady_clock::time_point SteadyNow() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

}  // namespace

double Clock::SteadySeconds(double now) {
    (void)now;
    return SecondsOf(SteadyNow());
}

double SteadyClock::Now() { return std::chrono::duration<double>(SteadyNow() - start_).count(); }

void SteadyClock::WaitUntil(double seconds) {
    // The steady clock is the monotonic one: the system sleeps to the
    // reading itself, and returns at once for one already passed.
    const auto target = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(seconds));
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(target.time_since_epoch()).count();
    timespec at{};
    at.tv_sec = static_cast<time_t>(sinceEpoch / 1000000000);
    at.tv_nsec = static_cast<long>(sinceEpoch % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

double SteadyClock::SteadySeconds(double now) { return SecondsOf(start_) + now; }

}  // namespace engine
