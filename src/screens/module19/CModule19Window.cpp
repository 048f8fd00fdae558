// The module 19 window's shell: construction, the hub's slot, Show and Close,
// the per-frame atlas timer, the small accessors and the calls that reach it
// from the pip popup and the wait indicator.

#include "screens/module19/CModule19Window.h"

#include <fmt/format.h>

#include "assets/CAccountSettings.h"
#include "battle/CItemNoticePanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "screens/main/CMainWindow.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module19/CPipRow.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CStateBadge.h"
#include "widgets/CStatusBadge.h"

using module19_window::Controller;
using module19_window::ObjectOf;

// These methods can be reached by their names as strings, as Invoke("StartFlyIcon", ...) does
// below. Renaming one means changing its entry here and the strings that call it.
ENGINE_REGISTER(CModule19Window, ENGINE_METHOD(OnWaitEnded), ENGINE_METHOD(RequestGroup),
                ENGINE_METHOD(OpenEntry), ENGINE_METHOD(ReopenMenu), ENGINE_METHOD(PlayResultSound),
                ENGINE_METHOD(PlayTransitionSound), ENGINE_METHOD(EndTransition),
                ENGINE_METHOD(ScheduleRefreshRequest), ENGINE_METHOD(SendRefreshRequest),
                ENGINE_METHOD(OnRepeatTimer), ENGINE_METHOD(OnDeferredStep),
                ENGINE_METHOD(OnStartButton2), ENGINE_METHOD(CheckEntryUsable),
                ENGINE_METHOD(RestartTokenFlight), ENGINE_METHOD(OnStartFlightDone),
                ENGINE_METHOD(OnStartFlightDoneReset), ENGINE_METHOD(ValidateStartOnly),
                ENGINE_METHOD(FinishTokenFlight), ENGINE_METHOD(HideResultPopup),
                ENGINE_METHOD(ShowMainWindowUnlessRunning), ENGINE_METHOD(ResetListTab),
                ENGINE_METHOD(OpenSlotListFromMain), ENGINE_METHOD(RefreshCounterEntries),
                ENGINE_METHOD(StartFlyIcon), ENGINE_METHOD(ResetFlyIcon), ENGINE_METHOD(OnFlyScaled));

CModule19Window::CModule19Window() : pipRow_(std::make_unique<CPipRow>()) {
    destroyOnClose_ = true;
}

// Copies the settings only. The pip row is owned through a unique_ptr and cannot be shared, so the
// copy gets a new one, and bound children and run state start at their defaults.
CModule19Window::CModule19Window(const CModule19Window& other)
    : CWindowBase(other),
      showOptionalWidgets(other.showOptionalWidgets),
      buttonOffset(other.buttonOffset),
      useResultPanel(other.useResultPanel),
      logPanelMode(other.logPanelMode),
      refreshPending(other.refreshPending),
      pipRow_(std::make_unique<CPipRow>()) {}

// Defined here, where CPipRow is a complete type, as the unique_ptr needs that to delete it.
CModule19Window::~CModule19Window() = default;

void CModule19Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::Module19Window, this);
    // The automatic mode's trigger sits on the window's object.
    GetAutoTrigger();
}

// The window lives on the controller's object from the hub's start; its root
// comes with each opening, so the children are bound once a root is there.
void CModule19Window::Init() {
    BindChildren();
}

void CModule19Window::Show() {
    CModule19Controller* controller = Controller();
    if (!controller || !controller->IsActive()) {
        if (CTipManager* tips = AppGlobals::GetMessageUI())
            tips->ShowTip(AppGlobals::GetText(kTextInactive), false);
        RequestClose();
    }
    // Every other shown window closes. A run goes on through battles, gain
    // popups and the slot list, which close every shown window: the hub
    // holds this one, and they leave it.
    if (CWindowRegistry* windows = AppGlobals::GetWindowRegistry()) {
        windows->CloseAllShownExcept(GetRoot());
        windows->SetHeldByHub(CWindowRegistry::GetWindowName(this));
    }
    CWindowBase::Show();
    // Brings the bound children back to their stored visibility first; the calls below then hide
    // the encounter, result and menu on top of that. In the other order the restore could switch
    // them on again.
    RestoreBoundVisibility();
    SetEncounterShown(false);
    SetResultShown(false);
    SetMenuShown(false);
    refreshPending = 0;
    UpdateSidePanel(2);
    // Last, so the hub works out its state with this window already shown.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// The component outlives its root, so whatever belongs to one opening is reset by hand here. A new
// per-opening field needs its reset here too, or its value carries over into the next opening.
void CModule19Window::Close() {
    // The badge is cleared and let go before the base close, while the window's objects are still
    // in place.
    if (CStateBadge* badge = flyBadge_.get()) badge->SetFlags(0);
    flyBadge_ = {};
    CWindowBase::Close();
    groupEntries_.clear();
    entryObjects_.clear();
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        // The main window leaves the module 19 layout before the hub refreshes, so the refresh
        // sees the final layout.
        if (CMainWindow* main = hub->GetMainWindow()) main->LeaveModule19Layout();
        hub->RefreshGameState();
    }
    pipRow_->Clear();
    groupId_ = 0;
    entryId_ = 0;
    returnPending_ = false;
    if (CModule19Controller* controller = Controller()) controller->ClearPendingSelect();
    DestroyLoadedObjects();
    // The sprite Ref is dropped before the object that carries it is destroyed, the same order as
    // in ReleaseListAtlas.
    if (engine::GameObject* atlas = listAtlasObject_.get()) {
        listAtlasSprite_ = {};
        AppGlobals::DestroyUIObject(atlas, true);
        listAtlasObject_ = {};
    }
}

// The Update counts the list atlas's idle time while the detail panel shows,
// waits for the fly tween and fades the token's flight. With none of them
// running it sleeps: the detail panel switching on wakes it, and so does each
// of the others as it starts.
void CModule19Window::Update() {
    engine::GameObject* detail = detailPanel_.get();
    // Idle time counts only with an atlas loaded and the detail panel's own flag on. Hiding the
    // panel pauses the count here and does not reset it.
    const bool countingIdle = listAtlasObject_.get() && detail && detail->activeSelf();
    // A new kind of per-frame work needs its own condition in this test, or Update sleeps while
    // that work is still running.
    if (!countingIdle && !flyWaitTween_ && effectHoldTime_ <= 0.0f && !startEffect_.get()) {
        SleepUpdate(engine::kWakeOnScene);
        return;
    }
    if (countingIdle) {
        listIdleTime_ += engine::Time::deltaTime();
        // The time adds up over frames. With a limit of 10, for instance, frames of 0.5 release
        // the atlas on the twentieth.
        if (listIdleTime_ >= kAtlasIdleSeconds) {
            listIdleTime_ = 0.0f;
            ReleaseListAtlas();
        }
    }
    if (flyWaitTween_) CheckFlyTweenEnd();
    // Called on any waking frame, also when only the idle count or the fly tween kept Update
    // awake.
    FadeTokenFlight();
}

// Takes the atlas off the group icons and the header icon before destroying it, so none of them
// goes on drawing from a destroyed object. Code that gives this atlas to another sprite has to
// detach it here as well.
void CModule19Window::ReleaseListAtlas() {
    for (const TObjectRef& entry : groupEntries_)
        if (UISprite* icon = Part<UISprite>(entry.get(), kGroupIconName)) icon->set_atlas(nullptr);
    if (UISprite* icon = Part<UISprite>(groupHeader_.get(), kGroupIconName))
        icon->set_atlas(nullptr);
    if (engine::GameObject* atlas = listAtlasObject_.get()) {
        listAtlasSprite_ = {};
        AppGlobals::DestroyUIObject(atlas, true);
        listAtlasObject_ = {};
    }
    listIdleTime_ = 0.0f;
}

// Polled from Update while flyWaitTween_ is set. It ends in one of two ways: a hidden window
// finishes the flight at once, and a source that has reached its target schedules the next stage.
void CModule19Window::CheckFlyTweenEnd() {
    if (!IsShown()) {
        flyWaitTween_ = false;
        FinishFlyIcon();
        return;
    }
    engine::GameObject* source = flySource_.get();
    TweenPosition* tween = source ? source->GetComponent<TweenPosition>() : nullptr;
    // With no source or no tween the flag stays set, so Update stays awake and looks again next
    // frame.
    if (!tween) return;
    // Arrival is judged by position, not by asking the tween. With a target of (120, 40, 0), a
    // source at (90, 40, 0) keeps waiting and one at (120, 40, 0) goes on.
    if (source->transform()->localPosition() == tween->to && flyWaitTween_) {
        // Cleared before the delayed call is scheduled, so StartFlyIcon is queued once per flight
        // and not again on the following frames.
        flyWaitTween_ = false;
        Invoke("StartFlyIcon", kFlyDelay);
    }
}

// The close is asked for first, and the module 10 window is then opened through the hub, which
// does not depend on this window still being shown.
void CModule19Window::OnModule10Button() {
    RequestClose();
    if (CModule10Window* map = GetModule10Window()) map->RequestOpen();
}

CModule10Window* CModule19Window::GetModule10Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule10Window() : nullptr;
}

// Destroys the loaded objects before forgetting them, as the map is what this cleanup finds them
// by. The count labels are emptied along with them, so no label from this opening is looked up in
// the next.
void CModule19Window::DestroyLoadedObjects() {
    for (auto& [name, object] : loadedObjects_) AppGlobals::DestroyUIObject(object.get(), true);
    loadedObjects_.clear();
    countLabelsByKey_.clear();
}

void CModule19Window::ShowInfoPanel() {
    CCommonUtil::SetObjectActive(infoPanel_.get(), true);
}

void CModule19Window::HideInfoPanel() {
    CCommonUtil::SetObjectActive(infoPanel_.get(), false);
}

void CModule19Window::SetModule10ButtonVisible(bool visible) {
    // Compares with the remembered flag, not with the object. If other code switches the button's
    // object off while the flag is true, a call with true changes nothing.
    if (visible == module10ButtonVisible_) return;
    module10ButtonVisible_ = visible;
    CCommonUtil::SetObjectActive(ObjectOf(module10Button_), visible);
}

// The mode is stored on every call, but a line is logged only on a real change with logPanelMode
// on: busy, busy, idle from an idle start logs twice.
void CModule19Window::SetPanelMode(bool busy) {
    const bool changed = busy != panelMode_;
    panelMode_ = busy;
    if (changed && logPanelMode)
        CScreenLogger::LogWarning(fmt::format("{}{}", kPanelModeLogPrefix, busy));
}

// Looks in three places in turn: the remembered trigger, one already on the object, then a newly
// added one. The result is remembered, so repeated calls do not add more components.
CModule19AutoTrigger* CModule19Window::GetAutoTrigger() {
    if (CModule19AutoTrigger* trigger = autoTrigger_.get()) return trigger;
    CModule19AutoTrigger* trigger = GetComponent<CModule19AutoTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<CModule19AutoTrigger>();
    autoTrigger_ = trigger;
    return trigger;
}

// Passing null only forgets the trigger; the next GetAutoTrigger searches the object again.
void CModule19Window::SetAutoTrigger(CModule19AutoTrigger* trigger) {
    autoTrigger_ = trigger;
}

void CModule19Window::SetTab3Enabled(bool on) noexcept {
    if (on != tab3Enabled_) tab3Enabled_ = on;
}

// This and the getters below return whatever the Ref holds now, which may be null. Callers should
// check the result, as Update does with the detail panel, and ask again instead of keeping the
// pointer across a close.
engine::GameObject* CModule19Window::GetEndPanel() const {
    return endPanel_.get();
}
engine::GameObject* CModule19Window::GetModelHolder() const {
    return modelHolder_.get();
}
engine::GameObject* CModule19Window::GetResultGroup() const {
    return resultGroup_.get();
}
engine::GameObject* CModule19Window::GetListPanel() const {
    return listPanel_.get();
}
engine::GameObject* CModule19Window::GetEntryInfoBox() const {
    return entryInfoBox_.get();
}
engine::GameObject* CModule19Window::GetDetailPanel() const {
    return detailPanel_.get();
}
engine::GameObject* CModule19Window::GetGroupScrollView() const {
    return groupScrollView_.get();
}
engine::GameObject* CModule19Window::GetEntryPanel() const {
    return entryPanel_.get();
}
engine::GameObject* CModule19Window::GetEntryScrollView() const {
    return entryScrollView_.get();
}
engine::GameObject* CModule19Window::GetTransitionRoot() const {
    return transitionRoot_.get();
}
engine::GameObject* CModule19Window::GetBackground() const {
    return background_.get();
}
CItemNoticePanel* CModule19Window::GetResultPanel() const {
    return resultPanel_.get();
}
UIPanel* CModule19Window::GetCountPanel() const {
    return countPanel_.get();
}
// This setter and those below only swap the Ref. The earlier object is neither hidden nor
// destroyed, and the new one is not switched on.
void CModule19Window::SetCountPanel(UIPanel* panel) {
    countPanel_ = panel;
}
UIGrid* CModule19Window::GetCountGrid() const {
    return countGrid_.get();
}
void CModule19Window::SetCountGrid(UIGrid* grid) {
    countGrid_ = grid;
}
engine::GameObject* CModule19Window::GetCountEntryTemplate() const {
    return countEntryTemplate_.get();
}
void CModule19Window::SetCountEntryTemplate(engine::GameObject* entry) {
    countEntryTemplate_ = entry;
}
CImageButton* CModule19Window::GetSideButton() const {
    return sideButton_.get();
}
CImageButton* CModule19Window::GetSideButtonB() const {
    return sideButtonB_.get();
}
void CModule19Window::SetSideButtonB(CImageButton* button) {
    sideButtonB_ = button;
}
UIPanel* CModule19Window::GetSideBadge() const {
    return sideBadge_.get();
}
void CModule19Window::SetSideBadge(UIPanel* badge) {
    sideBadge_ = badge;
}

// Acts only on a pending value of exactly 1; any other value is left as it is. In auto mode the
// trigger gets its try first, still seeing the 1, and the reset follows. A value that the try
// itself stored in refreshPending would therefore be overwritten with 0.
void CModule19Window::OnWaitEnded() {
    if (refreshPending != 1) return;
    if (const CAccountSettings* data = AppGlobals::GetAccountSettings(); data && data->IsAutoMode())
        GetAutoTrigger()->TryTrigger(this);
    refreshPending = 0;
}

// Passes the request straight to the row and gives back the position it returns.
engine::Vector3 CModule19Window::TakePipPosition() {
    return pipRow_->TakePip();
}

// With 5 pips laid out, a full count of 4 plays the spend, while a count of 5 returns at once. In
// that case OnPipArrived is not called from here, so a caller must not wait for it.
void CModule19Window::SpendPip() {
    // A row with no pip laid out where the spend falls has nothing to spend.
    if (static_cast<std::size_t>(pipRow_->GetFullCount()) >= pipRow_->GetPips().size()) return;
    // The row holds the callback until the spend reports back, and the window may be gone by then;
    // the Ref check turns the call into nothing.
    engine::Ref<CModule19Window> self(this);
    pipRow_->PlaySpend([self] {
        if (CModule19Window* window = self.get()) window->OnPipArrived();
    });
}
