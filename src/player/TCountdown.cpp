/*
 * Splits a total into hours, minutes and seconds, then borrows from the larger fields as ticks use
 * up the smaller ones.
 */
#include "player/TCountdown.h"

#include "services/CCommonUtil.h"

void TCountdown::Start(std::int32_t totalSeconds) {
    // A total below zero starts at 0:00:00.
    const float seconds = static_cast<float>(totalSeconds > 0 ? totalSeconds : 0);
    Hours = CCommonUtil::Hours(seconds);
    Minutes = CCommonUtil::MinutesPart(seconds);
    Seconds = CCommonUtil::SecondsPart(seconds);
    Running = true;
}

void TCountdown::Tick() noexcept {
    if (!Running) return;
    // The test sees the value before the decrement: 1:00:00 falls through to the hours and becomes
    // 0:59:59, and 0:00:00 reaches Clear.
    if (Seconds-- > 0) return;
    if (Minutes-- > 0) {
        Seconds = 59;
        return;
    }
    if (Hours-- > 0) {
        Minutes = 59;
        Seconds = 59;
        return;
    }
    Clear();
}
