// The module 19 window's start of a run: the refusal checks, the token
// flight that plays before the start request goes out, and the check before
// each further run that the player can still afford it (with the automatic
// mode's recovery items).

#include <vector>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module19/CModule19Popup.h"
#include "screens/module19/Module19WindowChildren.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/settings/CSettingsWindow.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"
#include "ui/CImageButton.h"

using module19_window::RequireController;
using module19_window::Required;
using module19_window::ShowPart;

namespace {
// The token the flight clones: the first sprite under the current route's object.
engine::GameObject* Module19TokenTemplate() {
    // Any link of this chain may be missing. The null result is not an error: PlayTokenFlight
    // answers it by trying again later.
    CManagerHub* hub = AppGlobals::GetHub();
    CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr;
    CLoadingRoute* route = loading ? loading->GetRoute() : nullptr;
    engine::GameObject* object = route ? route->GetObject() : nullptr;
    if (!object) return nullptr;
    engine::Transform* parent = object->transform();
    // Direct children are taken in order and each is searched through its own subtree, so a sprite
    // deep in the first child comes before one directly on the second.
    for (int i = 0; i < parent->childCount(); ++i)
        if (UISprite* sprite = parent->GetChild(i)->gameObject()->GetComponentInChildren<UISprite>())
            return sprite->gameObject();
    return nullptr;
}

// The module 19 popup's value goes back to 0 once a run is checked or stopped.
void ClearPopupValue() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Popup* popup = hub ? hub->GetModule19Popup() : nullptr) popup->SetValue(false);
}

void Module19RefreshSprite(engine::GameObject* object, bool opaque) {
    UISprite* sprite = object ? object->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    sprite->MarkAsChanged();
    // A reused token has been dimmed by FadeTokenFlight, so its alpha has to be put back.
    if (opaque) sprite->set_alpha(1.0f);
}
}  // namespace

// Returns true only when the token flight has been started; the entering itself follows in
// OnStartFlightDone. step tells how far the checks got, and after an exception it still names the
// one that failed.
bool CModule19Window::TryStart(std::int32_t& step) {
    step = 0;
    try {
        step = 1;
        if (const CWaitIndicator* wait = AppGlobals::GetWaitIndicator(); wait && wait->IsBusy()) {
            // Automatic mode leaves a mark that its attempt was held up; a press of the button is
            // simply dropped.
            if (module19_window::AutoMode()) refreshPending = 1;
            return false;
        }
        step = 2;
        // An open settings window refuses the start without a sound or a log line.
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (const CSettingsWindow* settings = hub->GetSettingsWindow())
                if (const engine::GameObject* root = settings->GetRoot(); root && root->activeSelf())
                    return false;
        step = 3;
        // PlayTokenFlight turns panel mode on, so a second press during the flight ends here
        // instead of starting another.
        if (panelMode_) {
            CScreenLogger::LogWarning(kStartBusyWarning);
            return false;
        }
        step = 4;
        CModule19Controller& controller = RequireController();
        if (controller.IsEnterPending()) {
            CScreenLogger::LogWarning(kStartPendingWarning);
            controller.StartWaitIfIdle();
            return false;
        }
        // A shown result or encounter closes first; a completed entry then
        // raises its end panel instead of a start.
        const auto closedForEnd = [&](engine::GameObject* shown, void (CModule19Window::*close)()) {
            // False means either that nothing was shown or that the panel was closed with the
            // state byte clear. In both cases the start goes on, and only a set state byte ends
            // it.
            if (!shown || !shown->activeSelf()) return false;
            (this->*close)();
            if (!controller.GetStateByte()) return false;
            HideSubPanels();
            return true;
        };
        step = 5;
        if (closedForEnd(resultGroup_.get(), &CModule19Window::CloseAllPanels)) return false;
        step = 6;
        if (closedForEnd(modelHolder_.get(), &CModule19Window::RestoreMainMenu)) return false;
        step = 7;
        // The last check, made after shown panels are closed, so a refused start can still have
        // closed a result.
        if (controller.CanUse(entryId_)) {
            step = 8;
            PlayTokenFlight(kStartFlightDoneMethod);
            return true;
        }
        AppGlobals::PlaySound(kRefuseSound, false);
        return false;
    } catch (const std::exception& e) {
        if (step <= 0) step = 10;
        CScreenLogger::LogException(kTryStartContext, e);
        return false;
    }
}

void CModule19Window::OnStartButton() {
    std::int32_t step = 0;
    TryStart(step);
}

// The same test and refusal sound as in TryStart, without starting anything.
bool CModule19Window::CheckEntryUsable() {
    if (RequireController().CanUse(entryId_)) return true;
    AppGlobals::PlaySound(kRefuseSound, false);
    return false;
}

void CModule19Window::PlayTokenFlight(std::string_view followUp) {
    // Kept in a member because the retry and the error path below need the name after the caller's
    // view may be gone.
    flightFollowUp_ = std::string(followUp);
    try {
        engine::GameObject* token = Module19TokenTemplate();
        if (!token) {
            // One retry waits at a time, so repeated presses make one start.
            if (!IsInvoking(kRestartFlightMethod)) Invoke(kRestartFlightMethod, kTokenFollowUpDelay);
            return;
        }
        // A token left from an earlier flight is used again: it goes back to the origin at full
        // alpha, while a new one starts at kTokenInstanceZ.
        engine::GameObject* instance = startEffect_.get();
        if (!instance) {
            instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(token));
            startEffect_ = instance;
            WakeUpdate();
            if (!instance) throw engine::NullReferenceError("module 19 window: the token is no game object");
            // Placed beside its template under the same parent; false keeps the local position,
            // rotation and scale instead of the world ones.
            instance->transform()->SetParent(token->transform()->parent(), false);
            instance->SetActive(true);
            instance->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, kTokenInstanceZ));
            Module19RefreshSprite(instance, false);
        } else {
            instance->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            Module19RefreshSprite(instance, true);
        }
        using K = CTweenArgs;
        const engine::Vector3 scale = instance->transform()->localScale();
        TweenArgsRef args = CTweenArgs::Make(8);
        args->Set(K::kDuration, kTokenFlightSeconds);
        args->Set(K::kEase, CTweenEasing::EaseKind::Linear);
        // The target is a multiple of the present scale in x and y; z is kept.
        args->Set(K::kScale,
                  engine::Vector3(kTokenGrowth * scale.x, kTokenGrowth * scale.y, scale.z));
        // The follow-up is started by this timer and not by the end of a tween, and a name that is
        // already waiting is not added twice.
        if (!IsInvoking(flightFollowUp_)) Invoke(flightFollowUp_, kTokenFollowUpDelay);
        CTweenEngine::TweenScaleTo(instance, args);

        // Read after the token has been placed, so every point of the shake keeps its depth; only
        // y changes along the path.
        const float z = instance->transform()->localPosition().z;
        std::vector<engine::Vector3> path;
        path.reserve(kTokenShakeY.size());
        for (const float y : kTokenShakeY) path.emplace_back(0.0f, y, z);
        TweenArgsRef shake = CTweenArgs::Make(8);
        shake->Set(K::kPath, std::move(path));
        shake->Set(K::kDuration, kTokenShakeSeconds);
        shake->Set(K::kIsLocal, true);
        shake->Set(K::kEase, CTweenEasing::EaseKind::Linear);
        CTweenEngine::TweenPositionTo(instance, shake);

        // Stays on until the follow-up runs: OnStartFlightDone and FinishTokenFlight both turn it
        // off.
        SetPanelMode(true);
        HideOverlayPanels();
        AppGlobals::PlaySound(kTokenSound, false);
        // FadeTokenFlight uses up this time before it begins to dim the token.
        effectHoldTime_ = kTokenHoldSeconds;
        WakeUpdate();
    } catch (const std::exception& e) {
        // The flight's own follow-up runs at once, so no start or finish is left hanging.
        CancelInvoke(flightFollowUp_);
        // The stored name picks the matching method; any name other than the finish one is treated
        // as a start.
        if (flightFollowUp_ == kFinishFlightMethod)
            FinishTokenFlight();
        else
            OnStartFlightDone();
        // Asks for the controller without insisting on it, because another exception from inside
        // this handler would leave the method and skip the log.
        if (CModule19Controller* controller = module19_window::Controller()) controller->ResetFlag();
        CScreenLogger::LogException(kTokenFlightContext, e);
    }
}

void CModule19Window::FadeTokenFlight() {
    // No dimming happens while hold time is left. The time may end a little below 0, which the
    // test covers.
    if (effectHoldTime_ > 0.0f) {
        effectHoldTime_ -= engine::Time::deltaTime();
        return;
    }
    // Each call multiplies the alpha, so the fade depends on the number of calls: a factor of 0.5
    // would give 1, 0.5, 0.25. The token is only dimmed here, not destroyed.
    if (engine::GameObject* instance = startEffect_.get())
        if (UISprite* sprite = instance->GetComponent<UISprite>())
            sprite->set_alpha(sprite->alpha() * kTokenFadeFactor);
}

// The old token is removed first, so the retry clones a new one if a template can be found by
// then.
void CModule19Window::RestartTokenFlight() {
    AppGlobals::DestroyUIObject(startEffect_.get(), false);
    startEffect_ = {};
    // With no stored name the retry counts as a start. The conditional makes a temporary string
    // that lives until the call returns, so the view passed in stays valid.
    PlayTokenFlight(flightFollowUp_.empty() ? std::string(kStartFlightDoneMethod) : flightFollowUp_);
}

void CModule19Window::OnStartFlightDone() {
    try {
        if (engine::GameObject* instance = startEffect_.get()) {
            instance->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            Module19RefreshSprite(instance, false);
        }
        // Panel mode ends before the request to enter, since the flight that needed it is over.
        SetPanelMode(false);
        ShowPanel(1);
        CModule19Controller& controller = RequireController();
        controller.ClearSessionMode();
        controller.TryEnter(entryId_);
    } catch (const std::exception& e) {
        // The exception may have come before panel mode was turned off above. Left on, it would
        // make TryStart refuse each further start.
        SetPanelMode(false);
        if (CModule19Controller* controller = module19_window::Controller()) controller->ResetFlag();
        CScreenLogger::LogException(kStartFlightContext, e);
    }
}

// The flag is also reset after a failed start, because OnStartFlightDone catches its standard
// exceptions itself.
void CModule19Window::OnStartFlightDoneReset() {
    OnStartFlightDone();
    RequireController().ResetFlag();
}

// outcome is 2 when the run was continued here and 1 when the refill window was given the cost. It
// stays 0 when no slots count, when automatic mode stops, and when recovery items are used,
// although that last case returns true.
bool CModule19Window::ValidateStart(std::int32_t& outcome) {
    outcome = 0;
    const CPlayerInfo* player = AppGlobals::GetSession();
    const std::int32_t current = player ? player->GetStat3() : 0;
    const std::int32_t maximum = player ? player->GetStat4() : 0;
    CManagerHub* hub = AppGlobals::GetHub();
    // Without a hub there are no slots to price, so the run continues unchecked.
    if (!hub) {
        outcome = 2;
        ContinueRun();
        return true;
    }
    std::int32_t sum = 0;
    std::int32_t cheapest = 0;
    CSlotListWindow* slots = hub->GetSlotListWindow();
    // cheapest is filled in by this call. Without a slot window the sum stays 0 and ends in the
    // no-slots tip below.
    if (slots) sum = slots->SumSlotValues(cheapest);
    const bool autoMode = module19_window::AutoMode();
    std::int32_t total = 0;
    if (autoMode && slots) {
        slots->RecomputeTotals();
        total = slots->GetCappedCost();
    }
    if (sum == 0) {
        if (CTipManager* tips = AppGlobals::GetMessageUI())
            tips->ShowTip(AppGlobals::GetText(kTextNoSlots), false);
        if (autoMode) StopAutoRun();
        return false;
    }
    if (autoMode) {
        CAccountSettings& data = Required(AppGlobals::GetAccountSettings(), "module 19 data");
        // The order matters: recovery items are touched only once CanAutoContinue has agreed. On
        // success the run is not continued here; OnRecoveryFlagDone or OnRecoveryCountdown does
        // that later.
        if (data.CanAutoContinue(current, maximum, total) &&
            data.UseRecoveryItems(current, total, recoveryPending_, recoveryCountdown_))
            return true;
    }
    // Being able to pay for the cheapest slot is enough: a cost of 5 passes with 5 in hand and
    // fails with 4.
    if (cheapest <= current) {
        outcome = 2;
        ContinueRun();
        return true;
    }
    // Automatic mode stops here and does not bring up the refill window.
    if (autoMode) {
        StopAutoRun();
        return false;
    }
    CModule3Cmd103Window* refill = hub->GetModule3Cmd103Window();
    // A refill window that is missing or not ready does not hold the run back.
    if (!refill || !refill->IsReady()) {
        outcome = 2;
        ContinueRun();
        return true;
    }
    outcome = 1;
    // False leaves the run waiting. OnBannerHidden has given this window a completion that makes
    // the check again.
    refill->SetValues(2, static_cast<std::int16_t>(cheapest));
    return false;
}

void CModule19Window::ValidateStartAndClearPopup() {
    std::int32_t outcome = 0;
    ValidateStart(outcome);
    ClearPopupValue();
}

void CModule19Window::ValidateStartOnly() {
    std::int32_t outcome = 0;
    ValidateStart(outcome);
}

// What the last step left open is closed before the new session starts, and the continue button is
// then hidden.
void CModule19Window::ContinueRun() {
    CloseAllPanels();
    RequireController().StartSession();
    ShowPart(continueButton_, false);
}

void CModule19Window::OnRecoveryFlagDone() {
    // The flag is cleared below whether or not the run could continue, so a second call does
    // nothing.
    if (!recoveryPending_) return;
    if (IsShown() && module19_window::AutoMode()) ContinueRun();
    recoveryPending_ = false;
}

void CModule19Window::OnRecoveryCountdown() {
    const std::int32_t n = recoveryCountdown_;
    // A negative count means that no countdown is running. Starting at 2, the first call leaves 1,
    // the second continues the run and sets -1, and the third returns here.
    if (n < 0) return;
    recoveryCountdown_ = n - 1;
    if (n == 1) {
        // The window may have been hidden or automatic mode switched off during the countdown;
        // then it just ends without a run.
        if (IsShown() && module19_window::AutoMode()) ContinueRun();
        recoveryCountdown_ = -1;
    }
}

void CModule19Window::StopAutoRun() {
    CManagerHub* hub = AppGlobals::GetHub();
    // Without a hub or a controller nothing is sent, and the popup's value is left as it is too.
    if (!hub || !hub->GetModule19Controller()) return;
    CModule19Controller::SendCmd12();
    ClearPopupValue();
}
