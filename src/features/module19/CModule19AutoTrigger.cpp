/*
 * Decides when the module 19 automatic mode starts its next round, while the on/off state itself
 * lives in the account settings. Init comes first: the button, label and event functions return
 * early until BindUi has set the initialised flag. TryTrigger is the main path: it spends recovery
 * items if allowed, otherwise asks the window to start, and stops the mode when the controller
 * refuses the selected entry. OnEvent remembers its sender for the log lines and can schedule the
 * stored callback, which runs once.
 */
#include "features/module19/CModule19AutoTrigger.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

// RunCallback is registered because OnEvent schedules it by name through Invoke; the method, this
// entry and kRunCallbackMethod have to change together.
ENGINE_REGISTER(CModule19AutoTrigger, ENGINE_METHOD(RunCallback));

namespace {

// For paths where missing settings are an error. ShowUseButton and IsAutoModeOn read the pointer
// themselves and treat a missing object as off.
CAccountSettings& RequireData() {
    CAccountSettings* data = AppGlobals::GetAccountSettings();
    if (!data) throw engine::NullReferenceError("module 19 auto trigger: no module 19 data");
    return *data;
}

CModule3Cmd69List* ItemList() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule3Cmd69List() : nullptr;
}

CModule19Window* Module19Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

// The module 19 window's selected entry; none without the window.
std::optional<std::int32_t> SelectedId() {
    if (const CModule19Window* window = Module19Window()) return window->GetSelectedId();
    return std::nullopt;
}

// Indexed by the value of EStopReason, so a new reason needs its text at the same position.
constexpr std::string_view kReasonNames[] = {"selection unusable"};

std::string_view KindName(std::int32_t kind) {
    switch (kind) {
    case CModule19AutoTrigger::kEventValidate: return "validate";
    case CModule19AutoTrigger::kEventReset: return "reset and retry";
    case CModule19AutoTrigger::kEventCallback: return "delayed callback";
    default: return "other";
    }
}

}  // namespace

CModule19AutoTrigger* CModule19AutoTrigger::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    return window ? window->GetComponent<CModule19AutoTrigger>() : nullptr;
}

bool CModule19AutoTrigger::IsAutoModeOn() {
    const CAccountSettings* data = AppGlobals::GetAccountSettings();
    return data && data->IsAutoMode();
}

void CModule19AutoTrigger::Init() {
    ResetState();
    BindUi();
    RefreshUi();
}

// Leaves the stored callback, the use-items switch and the widget references as they are; BindUi
// looks the widgets up again.
void CModule19AutoTrigger::ResetState() {
    initialised_ = false;
    sender_ = nullptr;
}

void CModule19AutoTrigger::BindUi() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    engine::GameObject* root = window ? window->GetRoot() : nullptr;
    if (!root) {
        // Having no window root still counts as initialised. On a first Init the widget references
        // are empty, so the show and set functions skip, while events and TryTrigger already work.
        initialised_ = true;
        return;
    }
    useButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kUseButtonName);
    if (CImageButton* use = useButton_.get()) {
        use->SetClickAction([this] { OnUseClicked(); });
        use->gameObject()->SetActive(false);
    }
    stopButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kStopButtonName);
    CImageButton* stop = stopButton_.get();
    if (!stop) {
        initialised_ = true;
        return;
    }
    stop->SetClickAction([this] { OnStopClicked(); });
    // Sprite and label are looked up below the stop button, so hiding that button hides them with
    // it.
    stateSprite_ = CCommonUtil::FindChildComponent<UISprite>(stop->gameObject(), kStateSpriteNames[1]);
    countLabel_ = CCommonUtil::FindChildComponent<UILabel>(stop->gameObject(), kCountLabelName);
    stop->gameObject()->SetActive(false);
    initialised_ = true;
}

void CModule19AutoTrigger::RefreshUi() {
    ShowUseButton(false);
    ShowStopButton(false);
    SetStateSprite(false);
    // A negative value gives an empty label; 0 would be shown as the digit 0.
    SetCountText(-1);
}

void CModule19AutoTrigger::ShowUseButton(bool show) {
    CImageButton* use = useButton_.get();
    if (!initialised_ || !use) return;
    CAccountSettings* data = AppGlobals::GetAccountSettings();
    // ChooseModule19Item is reached only for a show request with settings present, so hiding the
    // button never makes a choice.
    use->gameObject()->SetActive(show && data && data->ChooseModule19Item());
}

void CModule19AutoTrigger::ShowStopButton(bool show) {
    CImageButton* stop = stopButton_.get();
    if (!initialised_ || !stop) return;
    CCommonUtil::SetLocalZ(stop->transform(), kStopButtonZ);
    stop->gameObject()->SetActive(show);
}

void CModule19AutoTrigger::ShowUseButtonGroup(bool show) {
    CImageButton* use = useButton_.get();
    if (!initialised_ || !use) return;
    // Switches the button's parent. The button's own active state, set by ShowUseButton, is kept
    // underneath.
    if (engine::Transform* parent = use->transform()->parent()) parent->gameObject()->SetActive(show);
}

void CModule19AutoTrigger::SetStateSprite(bool on) {
    if (UISprite* sprite = stateSprite_.get(); initialised_ && sprite)
        sprite->set_spriteName(std::string(kStateSpriteNames[on ? 1 : 2]));
}

void CModule19AutoTrigger::SetCountText(std::int32_t value) {
    if (UILabel* label = countLabel_.get(); initialised_ && label)
        label->set_text(value < 0 ? std::string() : std::to_string(value));
}

void CModule19AutoTrigger::OnUseClicked() {
    if (!initialised_) return;
    RequireData().RunAction(kUseRecoveryAction);
}

void CModule19AutoTrigger::OnStopClicked() {
    if (!initialised_) return;
    RequireData().SetAutoMode(false, true);
}

void CModule19AutoTrigger::SetUseItems(bool on) {
    // A call before initialisation is dropped, not remembered for later.
    if (initialised_) useItems_ = on;
}

void CModule19AutoTrigger::SetCallback(TCallback callback) {
    // An empty callback does not cancel a waiting one; a non-empty one replaces it.
    if (callback) callback_ = std::move(callback);
}

std::string CModule19AutoTrigger::SenderName() const {
    engine::Component* sender = sender_.get();
    return sender ? std::string(sender->GetClass().name()) : std::string();
}

// Tests two player values, each against its own threshold and item, and marks an item in the list
// when the value is too low and at least one is held. With stat 1 at 10, the default threshold 15
// and one item 10001, that item is marked; if stat 3 reaches its threshold, the function then
// returns true without looking at item 10002. itemsUsed_ ends equal to the returned value.
bool CModule19AutoTrigger::UseRecoveryItems() {
    if (!initialised_) return false;
    std::uint8_t thresholdA = kDefaultThresholdA;
    if (const std::optional<std::int32_t> selected = SelectedId())
        if (const CDataTable21* table = CTableRegistry::GetTable21())
            if (const CDataTable21Row* row = table->FindRowByKey(*selected)) thresholdA = row->Data().byte11;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 19 auto trigger: no player record");
    CModule3Cmd69List* list = ItemList();
    bool used = false;
    if (player->GetStat1() < thresholdA && list && list->SumCount(kRunItem) >= 1) {
        list->SetValue(kRunItem, kUseMark);
        used = true;
    }
    CManagerHub* hub = AppGlobals::GetHub();
    const CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    // Without the slot window the threshold is 0, so any stat 3 from 0 up counts as enough and
    // item 10002 is kept.
    const std::int32_t thresholdB = slots ? slots->GetCappedCost() : 0;
    if (static_cast<std::int32_t>(player->GetStat3()) >= thresholdB) {
        itemsUsed_ = used;
        return used;
    }
    if (list && list->SumCount(kFullRecoveryItem) >= 1) {
        list->SetValue(kFullRecoveryItem, kUseMark);
        itemsUsed_ = true;
        return true;
    }
    itemsUsed_ = used;
    return used;
}

bool CModule19AutoTrigger::TryTrigger(engine::Component* sender) {
    (void)sender;
    if (traceSwitch) CScreenLogger::ConsoleLog(kTraceText);
    const CAccountSettings& data = RequireData();
    if (!data.IsAutoMode() || !initialised_) return false;
    const std::string s = SenderName();
    // Marking items ends this attempt with false; the round itself has to be started by a later
    // call.
    if (useItems_ && UseRecoveryItems()) {
        if (logSwitch) CScreenLogger::ConsoleWarning(fmt::format("{}{}{}", kItemsUsedText, s, kItemsUsedTail));
        return false;
    }
    itemsUsed_ = false;
    std::int32_t step = 0;
    if (CModule19Window* window = Module19Window(); window && window->TryAutoStart(step)) return true;
    if (const std::optional<std::int32_t> selected = SelectedId()) {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr;
        // Asked only after the window declined to start. CanUse can also act: on a low value it
        // may run a settings action or fill the refill window.
        if (controller && !controller->CanUse(*selected)) {
            // The mode is read again because CanUse may have run a settings action since the first
            // test.
            if (data.IsAutoMode()) StopWithReason(EStopReason::SelectionUnusable);
            return false;
        }
    }
    if (logSwitch) CScreenLogger::ConsoleWarning(fmt::format("{}{}{}{}", kRefusedText, s, kRefusedTail, step));
    return false;
}

void CModule19AutoTrigger::Stop(engine::Component* sender) {
    // A null sender keeps the earlier one, so the stop message can still name it; OnEvent, in
    // contrast, overwrites it with whatever it gets.
    if (sender) sender_ = sender;
    StopWithReason(EStopReason::SelectionUnusable);
}

void CModule19AutoTrigger::StopWithReason(EStopReason reason) {
    RequireData().SetAutoMode(false, true);
    if (logSwitch)
        CScreenLogger::ConsoleError(
            fmt::format("{}{}{}", SenderName(), kStoppedText, kReasonNames[static_cast<std::size_t>(reason)]));
}

void CModule19AutoTrigger::OnEvent(engine::Component* sender, std::int32_t kind) {
    if (!initialised_) return;
    sender_ = sender;
    if (logSwitch)
        CScreenLogger::ConsoleLog(fmt::format("{}{}{}{}", kEventText, SenderName(), kEventKindText, KindName(kind)));
    switch (kind) {
    // Nothing is captured here: RunCallback tests the flag and the callback again when the delay
    // of 1.0 ends, as either may have changed by then.
    case kEventCallback: Invoke(kRunCallbackMethod, kCallbackDelay); return;
    case kEventReset:
        if (RequireData().IsAutoMode())
            if (CModule19Window* window = Module19Window()) window->ResetForAuto();
        return;
    case kEventValidate: {
        CModule19Window* window = Module19Window();
        std::int32_t value = 0;
        // The log switch stands last in the condition, so the validation runs with logging off
        // too.
        if (window && window->ValidateStart(value) && logSwitch)
            CScreenLogger::ConsoleWarning(fmt::format("{}{}{}{}{}{}", kValidatedText, SenderName(),
                                                      kValidatedSeparator, KindName(kind), kValidatedTail,
                                                      value));
        return;
    }
    default: return;
    }
}

void CModule19AutoTrigger::RunCallback() {
    if (!initialised_ || !callback_) return;
    // Taken out of the member before the call, so it runs once and a new callback set from inside
    // it is not wiped afterwards.
    TCallback callback = std::exchange(callback_, nullptr);
    callback();
    if (logSwitch) CScreenLogger::ConsoleLog(fmt::format("{}{}{}", SenderName(), kCallbackText, kRunCallbackMethod));
}
