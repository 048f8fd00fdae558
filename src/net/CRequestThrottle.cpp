/*
 * Decides when an automatically repeated action may run again, from the game clock and the voice
 * state of the dialogue window. Allow measures the interval from the last stamp and restamps
 * whenever it grants a run, while ToggleMode changes the mode and has the window redraw its
 * buttons. The stop paths all go through ToggleMode(0).
 */
#include "net/CRequestThrottle.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"

ENGINE_RESET_HOOK("request throttle status view", [] { CRequestThrottle::statusViewSource = nullptr; })

CRequestThrottle::CRequestThrottle()
    : stampTime_(AppGlobals::GetGameClock()), lastCheckTime_(AppGlobals::GetGameClock()) {}

CRequestThrottle::IStatusView* CRequestThrottle::StatusView() {
    if (!AppGlobals::GetHub() || !statusViewSource) return nullptr;
    return statusViewSource();
}

float CRequestThrottle::Stamp() {
    stampTime_ = AppGlobals::GetGameClock();
    return stampTime_;
}

void CRequestThrottle::ToggleMode(std::int32_t mode) {
    // Choosing the active mode again switches it off; ToggleMode(0) therefore ends at 0 from any
    // mode.
    if (mode == mode_) {
        mode_ = 0;
    } else {
        mode_ = mode;
        if (mode == 1) {
            Stamp();
            lastCheckTime_ = AppGlobals::GetGameClock();
        }
    }
    if (IStatusView* view = StatusView()) view->RefreshModeButtons();
}

bool CRequestThrottle::Allow(std::int32_t count, float interval) {
    if (count < 1) return false;
    const float now = AppGlobals::GetGameClock();
    // After a gap of more than kPauseRestamp since the last recorded check, the interval starts
    // afresh, so time spent away does not count towards it.
    if (now - lastCheckTime_ > kPauseRestamp) Stamp();
    IStatusView* view = statusViewSource ? statusViewSource() : nullptr;
    if (!view) throw engine::NullReferenceError("CRequestThrottle.Allow: no dialogue window");
    // A named voice that has not started yet lets the run through without waiting for the
    // interval.
    if (!view->GetVoiceName().empty() && !view->HasVoiceStarted()) {
        Stamp();
        return true;
    }
    if (now - stampTime_ > interval && !view->IsVoicePlaying()) {
        Stamp();
        return true;
    }
    lastCheckTime_ = now;
    return false;
}

void CRequestThrottle::StopOnCode(std::int32_t code) {
    if (std::find(kStopCodes.begin(), kStopCodes.end(), code) == kStopCodes.end()) return;
    ToggleMode(0);
    if (IStatusView* view = StatusView()) view->HideButtons();
}

void CRequestThrottle::EndMode2() {
    if (mode_ == 2) ToggleMode(0);
}
