#pragma once
// A countdown in hours, minutes and seconds that steps down one second at a
// time; hours are not wrapped at a day.

#include <cstdint>

struct TCountdown {
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    bool Running = false;

    std::int32_t GetHours() const noexcept { return Hours; }
    std::int32_t GetMinutes() const noexcept { return Minutes; }
    std::int32_t GetSeconds() const noexcept { return Seconds; }
    bool IsRunning() const noexcept { return Running; }

    // A total of 0 or less starts at 0:00:00, which clears itself on the first tick.
    void Start(std::int32_t totalSeconds);
    void Clear() noexcept { *this = TCountdown{}; }
    // One second down; nothing while stopped.
    void Tick() noexcept;
};
