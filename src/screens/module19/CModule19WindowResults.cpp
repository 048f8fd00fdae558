// The module 19 window's side of the controller's sub-commands: the result
// popup with its value and amount, the presentation of item gains and
// module 17 records and the step after it, the module 17 window, the
// sliding banner, the token flight that ends a run, and the entry list's
// refresh after removals.

#include <string>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CItemGainQueue.h"
#include "guide/CGuideController.h"
#include "screens/module17/CModule17Window.h"
#include "screens/module19/Module19WindowChildren.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CReturnRouteList.h"

using module19_window::Later;
using module19_window::RequireController;
using module19_window::Required;

namespace {
// Shows what a run has produced and then decides how the window goes on. Most flows raise panel
// mode, pass a Later callback to the gain queue, the presenter, the module 17 window or a tween,
// and lower panel mode in that callback, so a flow is finished only when its callback has run.
// When transitionEnabled_ is set, a step is handed to PlayTransitionThen as an action number
// instead of being called directly. Afterwards a set state byte usually leads to HideSubPanels,
// and otherwise automatic mode may try its trigger again. The prepared counter change, marked by
// flyPrepared_, is shared by the popup and the later flows.
CItemGainQueue* Module19GainQueue() {
    const CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetItemGainQueue() : nullptr;
}
}  // namespace

void CModule19Window::OpenWithArgs(std::int32_t value, std::int32_t amountA,
                                   std::int32_t amountB, std::int32_t amountC) {
    if (panelMode_) return;
    // The first amount that is not 0 is shown, in the order A, B, C: (0, 5, 7) shows 5, (3, 5, 0)
    // shows 3, and three zeros show 0.
    const std::int32_t amount = amountA != 0 ? amountA : (amountB != 0 ? amountB : amountC);
    // The marks follow each amount on its own, not the one picked for the label. With (0, 5, 7)
    // the B, C and shared AC marks are on while the label reads 5.
    CCommonUtil::SetObjectActive(resultKindA_.get(), amountA != 0);
    CCommonUtil::SetObjectActive(resultKindAC_.get(), amountA != 0 || amountC != 0);
    CCommonUtil::SetObjectActive(resultKindB_.get(), amountB != 0);
    CCommonUtil::SetObjectActive(resultKindC_.get(), amountC != 0);
    if (UILabel* label = resultValueLabel_.get()) label->set_text(std::to_string(value));
    if (UILabel* label = resultAmountLabel_.get()) label->set_text(std::to_string(amount));
    if (transitionEnabled_)
        PlayTransitionThen(kActionResultPopup);
    else
        ShowResultPopup();
}

void CModule19Window::ShowResultPopup() {
    SetPanelMode(false);
    if (engine::GameObject* popup = resultPopup_.get()) {
        popup->SetActive(true);
        PlayTweenSet(popup);
    }
    // The flight needs the count panel on screen. If that is hidden, flyPrepared_ stays set, so
    // ApplyPendingCounterText can still write the new text later.
    if (flyPrepared_ && countPanel_.get() && countPanel_.get()->gameObject()->activeSelf()) {
        if (engine::GameObject* source = flySource_.get(); source && !source->activeSelf()) {
            source->SetActive(true);
            if (engine::GameObject* icon = flyIcon_.get(); icon && !icon->activeSelf())
                icon->SetActive(true);
            PlayTweenSet(source);
            flyWaitTween_ = true;
            WakeUpdate();
        }
        // Cleared even when the source was already active, so one prepared change starts at most
        // one flight.
        flyPrepared_ = false;
    }
    AppGlobals::PlaySound(kResultPopupSound, false);
    // The popup is taken down by this timer, not by the end of its tweens.
    Invoke(kHideResultPopupMethod, kResultPopupSeconds);
    // With the state byte set, panel mode goes straight back on. HideResultPopup then stops at its
    // panel mode test, and automatic mode is not triggered behind the end of the entry.
    if (RequireController().GetStateByte()) {
        SetPanelMode(true);
        HideSubPanels();
    }
}

void CModule19Window::HideResultPopup() {
    engine::GameObject* popup = resultPopup_.get();
    if (!GetRoot() || !popup) return;
    popup->SetActive(false);
    // From here the popup is rewound to its starting state, with the tween's from position and
    // alpha 0. Otherwise the next showing would begin where the last one ended.
    TweenPosition& move = Required(popup->GetComponent<TweenPosition>(), "result popup move");
    move.Reset();
    popup->transform()->set_localPosition(move.from);
    Required(popup->GetComponent<UIPanel>(), "result popup panel").set_alpha(0.0f);
    Required(popup->GetComponent<TweenAlpha>(), "result popup fade").Reset();
    // Panel mode here means that another step has taken over while the popup was up, so the
    // automatic trigger is left to that step.
    if (panelMode_) return;
    if (module19_window::AutoMode()) GetAutoTrigger()->TryTrigger(this);
}

// The value plays no part; what is presented comes from the queue or the presenter.
void CModule19Window::BeginGainPresentation(std::int32_t value) {
    (void)value;
    PresentGains();
}

void CModule19Window::PresentGains() {
    // Panel mode and the blocker go on together, and AfterGainPresentation takes both off again.
    // It is the exit of both paths below.
    SetPanelMode(true);
    CCommonUtil::SetObjectActive(presentBlocker_.get(), true);
    const std::function<void()> after = Later(this, &CModule19Window::AfterGainPresentation);
    if (CItemGainQueue* queue = Module19GainQueue(); queue && queue->HasPending()) {
        // The callback is set before Begin, so it is already in place if the queue finishes during
        // that call.
        queue->OnFinished = after;
        queue->Begin(1);
        return;
    }
    const CMainController* mc = AppGlobals::GetMainController();
    Required(mc ? mc->GetModule17Presenter() : nullptr, "module 17 presenter")
        .Present(std::nullopt, after);
}

void CModule19Window::AfterGainPresentation() {
    SetPanelMode(false);
    CModule19Controller& controller = RequireController();
    controller.ResetFlag();
    CCommonUtil::SetObjectActive(presentBlocker_.get(), false);
    ShowPanel(4);
    // This one entry is left as soon as its gains are shown: the list is rebuilt first, and
    // neither the guide, automatic mode nor action 4 gets a turn.
    if (entryId_ == kLeaveAfterGainsEntry) {
        RebuildEntries();
        LeaveEntry();
        return;
    }
    const std::uint8_t kind = module19_window::GroupKind(groupId_);
    const bool autoMode = module19_window::AutoMode();
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    // Read once and kept, so the hold before action 4 and the release after it stay paired even if
    // the action changes the guide's state.
    const bool guided = guide && guide->IsActive();
    if (guided) {
        guide->SetContinueHeld(true);
    } else if (kind != 4 && kind != 5 && autoMode) {
        // Reached only without an active guide. A group of kind 3 in automatic mode resets the
        // trigger and skips action 4, while kind 4 or 5 goes on to action 4 even in automatic
        // mode.
        GetAutoTrigger()->OnEvent(this, CModule19AutoTrigger::kEventReset);
        return;
    }
    Required(controller.GetData(), "module 19 data").RunAction(4);
    if (guided) {
        guide->ContinueOrFinish();
        guide->SetContinueRequested(false);
    }
}

void CModule19Window::BeginRecordPresentation() {
    ApplyPendingCounterText();
    SetPanelMode(true);
    RunOrHold(&CModule19Window::PresentRecord, &CModule19Window::AfterRecordPresentation, kActionRecord);
}

// Without a transition the step runs at once and afterGains is not used. With one, the action
// number stands for the step, and afterGains becomes the queue's callback only if gains are
// pending.
void CModule19Window::RunOrHold(void (CModule19Window::*step)(), void (CModule19Window::*afterGains)(),
                                std::int32_t action) {
    if (!transitionEnabled_) {
        (this->*step)();
        return;
    }
    // Set before the transition starts, so gains presented during it already report back to this
    // flow.
    if (CItemGainQueue* queue = Module19GainQueue(); queue && queue->HasPending())
        queue->OnFinished = Later(this, afterGains);
    PlayTransitionThen(action);
}

// Panel mode is already on from BeginRecordPresentation, so only the blocker is added here.
void CModule19Window::PresentRecord() {
    CCommonUtil::SetObjectActive(presentBlocker_.get(), true);
    const CMainController* mc = AppGlobals::GetMainController();
    Required(mc ? mc->GetModule17Presenter() : nullptr, "module 17 presenter")
        .Present(std::nullopt, Later(this, &CModule19Window::AfterRecordPresentation));
}

void CModule19Window::AfterRecordPresentation() {
    CCommonUtil::SetObjectActive(presentBlocker_.get(), false);
    SetPanelMode(false);
    CModule19Controller& controller = RequireController();
    controller.ResetFlag();
    // A set state byte wins over automatic mode, so an ended entry is not triggered again.
    if (controller.GetStateByte())
        HideSubPanels();
    else if (module19_window::AutoMode())
        GetAutoTrigger()->TryTrigger(this);
}

void CModule19Window::BeginModule17Flow(std::uint8_t flagA, std::uint8_t flagB) {
    ApplyPendingCounterText();
    // Both flags are needed: (1, 0) stops here before panel mode is touched, though the counter
    // text has already been brought up to date.
    if (flagA == 0 || flagB == 0) return;
    SetPanelMode(true);
    RefreshDropCells();
    // The same method serves both roles, because the window has to open whether it is reached
    // directly or after pending gains.
    RunOrHold(&CModule19Window::OpenModule17Window, &CModule19Window::OpenModule17Window,
              kActionModule17Window);
}

void CModule19Window::OpenModule17Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    Required(hub ? hub->GetModule17Window() : nullptr, "module 17 window")
        .OpenFor(Later(this, &CModule19Window::AfterModule17Window), false);
}

// Ends the panel mode that BeginModule17Flow began.
void CModule19Window::AfterModule17Window() {
    SetPanelMode(false);
    if (RequireController().GetStateByte()) HideSubPanels();
}

// The banner runs as a loop of callbacks: the way in ends in SlideBannerOut, the way out ends in
// OnBannerHidden, and that sets the tween up for the next way in.
void CModule19Window::ShowBanner() {
    CloseAllPanels();
    HideOverlayPanels();
    SetPanelMode(true);
    engine::GameObject* slide = slidePanel_.get();
    if (!slide) return;
    slide->SetActive(true);
    PlayTweenSet(slideBanner_.get());
}

void CModule19Window::SlideBannerOut() {
    engine::GameObject& banner = Required(slideBanner_.get(), kSlideBannerName);
    TweenPosition& move = Required(banner.GetComponent<TweenPosition>(), "banner move");
    // One tween serves both directions, so its ends and its callback are rewritten for the way
    // out, from the centre to -kBannerSlideX.
    move.from = engine::Vector3(0.0f, 0.0f, 0.0f);
    move.to = engine::Vector3(-kBannerSlideX, 0.0f, 0.0f);
    move.duration = kBannerSlideSeconds;
    move.onFinished = [done = Later(this, &CModule19Window::OnBannerHidden)](UITweener*) { done(); };
    // The tweens have just finished the way in; they are reset so that the new values play from
    // the start.
    ResetTweens(&banner);
    PlayTweenSet(&banner);
}

void CModule19Window::OnBannerHidden() {
    SetPanelMode(false);
    CCommonUtil::SetObjectActive(slidePanel_.get(), false);
    engine::GameObject& banner = Required(slideBanner_.get(), kSlideBannerName);
    TweenPosition& move = Required(banner.GetComponent<TweenPosition>(), "banner move");
    // Puts the tween back to the way in, from kBannerSlideX to the centre, with SlideBannerOut as
    // its callback again. Without this the next ShowBanner would replay the way out.
    move.from = engine::Vector3(kBannerSlideX, 0.0f, 0.0f);
    move.to = engine::Vector3(0.0f, 0.0f, 0.0f);
    move.duration = 0.0f;
    move.onFinished = [next = Later(this, &CModule19Window::SlideBannerOut)](UITweener*) { next(); };
    ResetTweens(&banner);
    CManagerHub* hub = AppGlobals::GetHub();
    // The completion is set before the check below, because that check may itself bring up the
    // refill window. When the refill is done, the same check runs again.
    if (CModule3Cmd103Window* refill = hub ? hub->GetModule3Cmd103Window() : nullptr)
        refill->SetCompletion(Later(this, &CModule19Window::ValidateStartAndClearPopup));
    ValidateStartAndClearPopup();
    ShowPanel(1);
}

void CModule19Window::OnSubCommand14() {
    if (!GetRoot()) return;
    if (engine::GameObject* result = resultGroup_.get(); result && result->activeSelf())
        CloseAllPanels();
    CManagerHub* hub = AppGlobals::GetHub();
    const CReturnRouteList* routes = hub ? hub->GetReturnRouteList() : nullptr;
    // A return route from this window means it was left for another one, so the finishing flight
    // is not played.
    if (routes && routes->HasRouteFrom(this)) return;
    PlayTokenFlight(kFinishFlightMethod);
}

void CModule19Window::FinishTokenFlight() {
    // The token is destroyed and the reference emptied, so the next flight clones a fresh one
    // instead of reusing the faded one.
    AppGlobals::DestroyUIObject(startEffect_.get(), false);
    startEffect_ = {};
    SetPanelMode(false);
    CModule19Controller& controller = RequireController();
    controller.CloseSession();
    ShowPanel(1);
    if (transitionEnabled_) {
        // With a transition the method ends here, and the state byte and automatic mode are not
        // looked at.
        PlayTransitionThen(kActionNone);
        return;
    }
    if (controller.GetStateByte())
        HideSubPanels();
    else if (module19_window::AutoMode())
        GetAutoTrigger()->TryTrigger(this);
}

void CModule19Window::OnEntriesUpdated() {
    engine::GameObject* list = listPanel_.get();
    const bool listShown = list && list->activeSelf();
    // The entries on view may be among those removed, so a shown entry list falls back to the
    // group list; with the list panel hidden, the entry itself is left.
    if (listShown && entryScrollView_.get() && entryScrollView_.get()->activeSelf()) ShowGroupList();
    if (!listShown) LeaveEntry();
    listTab_ = 1;
    RefreshSubPanel();
}

void CModule19Window::ApplyPendingCounterText() {
    if (flyPrepared_)
        if (UILabel* label = counterLabel_.get()) label->set_text(counterText_);
    // Cleared even when there is no label, so a second call does nothing.
    flyPrepared_ = false;
}
