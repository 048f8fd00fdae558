/*
 * Reads one pointer gesture over the dialogue window and turns it into a tap, a pull that toggles
 * the panel, or a release that brings a lowered panel back. Step runs the phases each frame:
 * OnPress enters the pressed mode, OnHeld shows a hint and watches for the pull, and OnRelease
 * acts and returns to idle. The mode carries the outcome of the hold to the release. Nothing is
 * read unless armed is set, and a completed tap clears it.
 */
#include "widgets/input/CDrawerGesture.h"

#include <exception>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Fields.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "feedback/CHoldMarker.h"
#include "net/CRequestThrottle.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CDrawerGesture);
// The armed switch comes with the scene object.
ENGINE_FIELDS(CDrawerGesture, ENGINE_FIELD(armed));

CDrawerGesture::CDrawerGesture(const CDrawerGesture& other) : MonoBehaviour(other), armed(other.armed) {}

// Keeps the window once found and looks it up again while the reference is empty; callers still
// have to expect null.
CDialogueWindow* CDrawerGesture::GetDialogueWindow() {
    if (!window_) window_ = AppGlobals::GetDialogueWindow();
    return window_.get();
}

CHoldMarker* CDrawerGesture::GetHintOwner() {
    if (!hintOwner_)
        if (CManagerHub* hub = AppGlobals::GetHub()) hintOwner_ = hub->GetHoldMarker();
    return hintOwner_.get();
}

// The hub owns the throttle and may go before this component: asked each time.
CRequestThrottle* CDrawerGesture::GetRequestThrottle() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetRequestThrottle() : nullptr;
}

CNamedObjectRegistry* CDrawerGesture::GetNamedObjectRegistry() {
    if (!registry_)
        if (CManagerHub* hub = AppGlobals::GetHub()) registry_ = hub->GetNamedObjectRegistry();
    return registry_.get();
}

bool CDrawerGesture::IsHintShown() {
    CHoldMarker* hint = GetHintOwner();
    return hint && hint->GetMarker();
}

void CDrawerGesture::Update() {
    try {
        Step();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDrawerGesture::Step() {
    // Run every frame while disarmed, so a gesture cut short leaves no mode or press point behind
    // for the next arming.
    if (!armed) {
        SetMode(kModeIdle);
        pressY_ = pressTime_ = 0.0f;
        return;
    }
    using engine::Input;
    using engine::KeyCode;
    // Press comes before release, so a click that starts and ends within one frame still passes
    // through both. OnRelease sets the idle mode, which keeps OnHeld from running after it.
    if (Input::GetKeyDown(KeyCode::Mouse0)) OnPress();
    if (Input::GetKeyUp(KeyCode::Mouse0)) OnRelease();
    if (Input::GetKey(KeyCode::Mouse0) && mode_ == kModePressed) OnHeld();
}

void CDrawerGesture::OnPress() {
    CDialogueWindow* window = GetDialogueWindow();
    // A covering board or popup suspends the window: no gesture then.
    if (!window || !window->IsShown() || window->IsPanelLowered() || window->IsSuspended()) return;
    SetMode(kModePressed);
    pressTime_ = AppGlobals::GetGameClock();
    pressY_ = CCommonUtil::GetMouseLocalPoint().y;
}

// Runs for every release while armed, even when OnPress refused the press, so it checks the
// window's state afresh.
void CDrawerGesture::OnRelease() {
    CDialogueWindow* window = GetDialogueWindow();
    if (window && window->IsPanelLowered()) {
        // In pulled mode this same press has just toggled the panel, and letting go must not raise
        // it again. A later press and release does.
        if (mode_ != kModePulled) {
            if (window->IsShown()) window->TogglePanel();
            else window->RaisePanel();
        }
    } else {
        CRequestThrottle* throttle = GetRequestThrottle();
        if (window && throttle && throttle->GetMode() == kThrottleHoldMode) {
            // In the throttle's hold mode a release only lifts a suspension; it does not count as
            // a tap and the gesture stays armed.
            if (window->IsSuspended()) window->SetSuspended(false);
        } else if (window && window->IsShown()) {
            if (window->IsSuspended()) {
                // The release that wakes a suspended window is used up by that, and only the next
                // one can be a tap.
                window->SetSuspended(false);
            } else if (!window->IsPanelMoving()) {
                // The tap moves the line on before the named objects' tokens go.
                window->OnTap();
                if (CNamedObjectRegistry* registry = GetNamedObjectRegistry()) registry->Flush();
                // One tap per arming: Step stays idle until armed is set again.
                armed = false;
            }
        } else {
            // A hidden window takes no tap: its line is not on the screen.
            if (CNamedObjectRegistry* registry = GetNamedObjectRegistry()) {
                registry->Flush();
                armed = false;
            }
        }
    }
    pressY_ = pressTime_ = 0.0f;
    // IsHintShown has already found the owner, so the second lookup needs no null check.
    if (IsHintShown()) GetHintOwner()->SetShown(false);
    SetMode(kModeIdle);
}

// Called each frame of a recorded press. The hint appears once, at the pointer, after kHintDelay,
// because an existing marker blocks a second showing.
void CDrawerGesture::OnHeld() {
    CDialogueWindow* window = GetDialogueWindow();
    if (!window || !window->IsShown() || window->IsPanelLowered()) return;
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    if (CHoldMarker* hint = GetHintOwner(); hint && !hint->GetMarker() && AppGlobals::HasElapsed(pressTime_, kHintDelay))
        hint->SetShownAt(true, p.x, p.y + kHintRise, kHintZ);
    // Only a fall in y counts: a press at 100 with the pointer now at 40 gives 60, while upward
    // movement gives a negative value.
    if (pressY_ - p.y > kPullDistance) {
        window->TogglePanel();
        if (CRequestThrottle* throttle = GetRequestThrottle()) throttle->StopMode();
        // Leaving the pressed mode stops further OnHeld calls, so one press toggles the panel only
        // once.
        SetMode(kModePulled);
        pressY_ = kPulledPressY;
    }
}
