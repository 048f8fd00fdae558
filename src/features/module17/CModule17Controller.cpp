/*
 * Runs the module 17 presentation: server messages fill the record state, Begin gets the reveal
 * window ready, Step shows one record per call, and Finish clears up and reports to the context.
 * Begin shows only a complete state; an incomplete one goes straight to Finish. The busy mark
 * spans the time from Begin to Finish and keeps a second Begin out. Records that arrive while the
 * context is blocked are left with it and come back through its flush. A second state, for the
 * item window, is filled by its own command and takes no part in these steps.
 */
#include "features/module17/CModule17Controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17State.h"
#include "features/module26/CModule26Controller.h"
#include "feedback/CWaitIndicator.h"
#include "guide/CGuideController.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "scenes/CScreenEffects.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/module17/CModule17ResultWindow.h"
#include "screens/module17/CModule17RevealWindow.h"
#include "screens/module26/CModule26Window.h"

ENGINE_REGISTER(CModule17Controller, ENGINE_METHOD(Step), ENGINE_METHOD(Finish), ENGINE_METHOD(Resume),
                ENGINE_METHOD(CloseItemWindow), ENGINE_METHOD(ResetAll), ENGINE_METHOD(CloseAndReset));

namespace {

// Null without a hub as well as without a window, so callers need only one check.
CModule17RevealWindow* HubWindow(const CManagerHub* hub) { return hub ? hub->FindModule17RevealWindow() : nullptr; }

// The placed window becomes the hub's, and the wait for it ends.
void BindWindow(engine::GameObject* object) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule17RevealWindow* window = object->GetComponent<CModule17RevealWindow>(); hub && window)
        hub->SetSlot(CManagerHub::ESlot::Module17RevealWindow, window);
    // Ends the wait that Begin starts for a deferred window. This happens even when the placed
    // object has no reveal window component.
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator())
        if (CModule17Controller* controller = CModule17Controller::Find()) wait->EndWait(controller);
}

// A dropped window would leave the controller busy, and every later Begin refused, so the
// presentation is finished here.
void OnWindowDropped() {
    if (CModule17Controller* controller = CModule17Controller::Find()) controller->Finish();
}

// The array exists for its initialisers: they hook both functions into the layout table during
// static initialisation.
[[maybe_unused]] const bool kLayoutHooks[] = {
    CUiLayoutTable::SetBinder(CUiLayoutTable::kModule17WindowBind, &BindWindow),
    CUiLayoutTable::SetModule17DropHook(&OnWindowDropped),
};

// This and the next two helpers throw when their object is missing, so callers can use the
// reference without a check.
CInventory& ControllerInventory() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("module 17 controller: no inventory");
    return *inventory;
}

const CItemTable& ControllerItemTable() {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("module 17 controller: no item table");
    return *items;
}

CModule17Context& ControllerContext() {
    CModule17Context* context = CModule17Context::Find();
    if (!context) throw engine::NullReferenceError("module 17 controller: no module 17 context");
    return *context;
}

constexpr std::string_view kCurrentStateName = "current";
constexpr std::string_view kWindowStateName = "window";

// With the network log on, a state's records once it is complete.
void LogRecords(std::string_view name, const CModule17State& state) {
    if (!AppGlobals::IsNetLogOn() || state.GetPhase() != CModule17State::kPhaseComplete) return;
    // The entry count includes one entry that is not a record: 4 entries are logged as 3 records,
    // and an empty state is clamped to 0 instead of -1.
    const std::int32_t records = std::max(state.GetEntryCount() - 1, 0);
    CScreenLogger::Log(fmt::format("module 17: the {} state holds {} record{}", name, records, records == 1 ? "" : "s"));
}

CModule17ItemWindow* ShownItemWindow(const CManagerHub* hub) {
    CModule17ItemWindow* window = hub ? hub->GetModule17ItemWindow() : nullptr;
    return window && window->GetRoot() ? window : nullptr;
}

}  // namespace

CModule17Controller::CModule17Controller() = default;
// Destroying the owned states needs CModule17State to be a complete type, which it is here.
CModule17Controller::~CModule17Controller() = default;

void CModule17Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module17Controller, this);
}

CModule17Controller* CModule17Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule17Controller() : nullptr;
}

// The name comes from the same bind index that BindWindow is hooked to; the two must stay in step
// for the placed window to reach the hub.
TUiLayoutRow CModule17Controller::WindowRow() {
    TUiLayoutRow row;
    row.name = std::string(CUiLayoutTable::kBindNames[CUiLayoutTable::kModule17WindowBind]);
    row.kind = 1;
    row.layer = 1;
    row.blocking = 1;
    return row;
}

// Made on first use, and again after ClearState has destroyed it, so a reference from here must
// not be kept across Finish or a reset.
CModule17State& CModule17Controller::GetState() {
    if (!state_) state_ = std::make_unique<CModule17State>();
    return *state_;
}

// Takes ownership and destroys the previous state; after a null one, GetState makes an empty
// state.
void CModule17Controller::SetState(std::unique_ptr<CModule17State> state) { state_ = std::move(state); }

CModule17State& CModule17Controller::GetWindowState() {
    if (!windowState_) windowState_ = std::make_unique<CModule17State>();
    return *windowState_;
}

void CModule17Controller::HandleMessage(std::string_view message) {
    // Reading starts past the module byte. Once the command is read, the reader stands at the
    // record, which is where both ReadRecord and the context's queue expect it.
    CPacketReader in(message, 1);
    switch (in.ReadByte()) {
    case kCmdRecord: {
        CModule17Context& context = ControllerContext();
        if (context.IsBlocked()) {
            context.QueueControllerRecord(in);
            return;
        }
        GetState().ReadRecord(in);
        LogRecords(kCurrentStateName, GetState());
        return;
    }
    case kCmdControl:
        OnControl(in.ReadByte());
        return;
    case kCmdWindowRecord:
        OnWindowRecord(message);
        return;
    default:
        return;
    }
}

void CModule17Controller::OnControl(std::uint8_t subCommand) {
    switch (subCommand) {
    case kControlGainRecords: {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule26Window* window = hub ? hub->GetModule26Window() : nullptr;
        if (!window || !window->GetRoot()) return;
        CModule26Controller* module26 = hub->GetModule26Controller();
        if (!module26) throw engine::NullReferenceError("module 17 controller: no module 26 controller");
        const CModule17State::TRecordList* records = GetState().GetRecords();
        // The list is handed over as a copy, or as an empty list when the state has none.
        module26->SetGainRecords(records ? *records : CModule17State::TRecordList{});
        return;
    }
    case kControlBegin:
    case kControlBeginToo:
        Begin(nullptr);
        return;
    case kControlCloseItemWindow:
        CloseItemWindow();
        return;
    default:
        return;
    }
}

// Unlike the record command, this one does not ask the context whether it is blocked, so the
// window state is filled even during a presentation.
void CModule17Controller::OnWindowRecord(std::string_view message) {
    CPacketReader in(message, 2);
    // A second reader peeks at the kind, leaving the first one in front of that byte for
    // ReadRecord.
    const std::uint8_t kind = CPacketReader(message, 2).ReadByte();
    CManagerHub* hub = AppGlobals::GetHub();
    // Without the item window there is no value to keep.
    if (kind == CModule17State::kKindSlot)
        if (CModule17ItemWindow* window = hub ? hub->GetModule17ItemWindow() : nullptr)
            itemWindowValue_ = window->GetCost();
    GetWindowState().ReadRecord(in);
    LogRecords(kWindowStateName, GetWindowState());
    if (kind != CModule17State::kKindFinish) return;
    // The cost kept from the slot record is used once and then zeroed; if the item window is not
    // shown, it stays kept.
    if (CModule17ItemWindow* window = ShownItemWindow(hub)) {
        window->OnExecuteResult(itemWindowValue_);
        itemWindowValue_ = 0;
    }
}

void CModule17Controller::Begin(TCallback callback) {
    // A call while busy changes nothing, and the callback passed with it is dropped without
    // running.
    if (busy_) return;
    if (GetStatePhase() != CModule17State::kPhaseComplete) {
        // The given callback replaces a kept one, none dropping it.
        callback_ = std::move(callback);
        Finish();
        return;
    }
    // Here a null callback leaves a kept one in place, so Resume or a begin command from the
    // server does not discard it.
    if (callback) callback_ = std::move(callback);
    CManagerHub* hub = AppGlobals::GetHub();
    if (!HubWindow(hub)) {
        CUiLayoutTable* table = CUiLayoutTable::Find();
        // No table to make the window: refused like a request the table refuses.
        if (!table) {
            Finish();
            return;
        }
        const bool deferred = table->SpawnOrDefer(WindowRow());
        // Neither deferred nor placed means the table refused the window, so the presentation ends
        // at once.
        if (!deferred && !HubWindow(hub)) {
            Finish();
            return;
        }
        // Asked for, or placed just now: the window steps once it has started.
        if (deferred)
            if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginWait(this);
        busy_ = true;
        return;
    }
    // Busy before the first step, which finishes a state without records.
    busy_ = true;
    if (CItemIconList* icons = CItemIconList::Find(); icons && icons->GetSlotTemplate()) Step();
}

void CModule17Controller::Step() {
    // Records are numbered from 1 and step_ holds the last one shown. With an entry count of 3,
    // the calls show records 1 and 2, and the third call finds next at 3 and finishes.
    const std::int32_t next = step_ + 1;
    CModule17State& state = GetState();
    if (next >= state.GetEntryCount()) {
        Finish();
        return;
    }
    const std::uint16_t uid = state.GetRecordUid(next);
    const TItemSlot inventorySlot = ControllerInventory().FindByUniqueId(uid);
    const TItemSlot recordSlot = state.GetRecordSlot(next);
    const CItemTable& items = ControllerItemTable();
    CModule17RevealWindow* window = HubWindow(AppGlobals::GetHub());
    if (window) {
        window->ShowCompareSlots(recordSlot, inventorySlot);
        TItemSlot shown = recordSlot;
        shown.ApplyItemRow(items.GetRow(recordSlot.ItemId));
        window->ShowMainSlot(shown);
    }
    currentUid_ = uid;
    if (window) {
        // Without a table row for the inventory item the reveal is skipped, but the window is
        // still shown.
        if (const CItemRow* row = items.GetRow(inventorySlot.ItemId)) {
            TItemSlot made;
            made.InitFromItem(row);
            window->StartReveal(state.GetRecordValue(next), made);
        }
        window->ShowAt(kShowPosition);
    }
    // Advanced last, so if a missing inventory or item table throws above, the next call tries the
    // same record again.
    step_ = next;
}

void CModule17Controller::Finish() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule17RevealWindow* window = HubWindow(hub)) window->RequestClose();
    // Must come before the context is told: its flush may append held-back records to GetState(),
    // and clearing later would destroy them.
    ClearState();
    // With a callback waiting, the refresh is left out.
    if (hub && !callback_) hub->RefreshGameState();
    if (CGuideController* guide = hub ? hub->GetGuideController() : nullptr) guide->ContinueOrFinish();
    // Cleared before the context runs the callback, so that a Begin made from inside it is not
    // refused.
    busy_ = false;
    if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr)
        if (effects->IsFadeShown()) effects->ShowFadeDefault(false);
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
    CModule17Context& context = ControllerContext();
    // Handed over only when set, so a callback the context already holds is not overwritten with
    // an empty one.
    if (callback_) context.SetFinishCallback(std::exchange(callback_, nullptr));
    context.OnModule17Finished(this);
}

// An incomplete state goes to Finish directly, because Begin(nullptr) would drop the kept
// callback, while Finish passes it on to the context.
void CModule17Controller::Resume() {
    if (GetStatePhase() == CModule17State::kPhaseComplete) Begin(nullptr);
    else Finish();
}

// Gives 0 without records, and never more than kMaxRecordValue. Values 3, 9 and 5 give 9 if the
// cap allows it.
std::int32_t CModule17Controller::GetMaxRecordValue() {
    CModule17State& state = GetState();
    std::int32_t largest = 0;
    for (std::int32_t n = 1; n < state.GetEntryCount(); ++n) largest = std::max(largest, state.GetRecordValue(n));
    return std::min(largest, kMaxRecordValue);
}

// Looked up afresh on each call, so it reflects the inventory as it is now and not as it was when
// the step was shown.
TItemSlot CModule17Controller::GetCurrentSlot() const { return ControllerInventory().FindByUniqueId(currentUid_); }

std::int32_t CModule17Controller::GetStatePhase() { return GetState().GetPhase(); }

void CModule17Controller::CloseItemWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule17ItemWindow* window = ShownItemWindow(hub)) window->SetVisible(false);
    // The result window is presented even when no item window was there to hide.
    if (CModule17ResultWindow* result = hub ? hub->GetModule17ResultWindow() : nullptr) result->Present();
}

void CModule17Controller::ResetAll() {
    ResetState();
    // The window state keeps its object and only has its fields reset, while the main state is
    // destroyed.
    GetWindowState().ResetFields();
}

void CModule17Controller::CloseAndReset() {
    if (CModule17RevealWindow* window = HubWindow(AppGlobals::GetHub())) window->RequestClose();
    ResetAll();
}

// Unlike Finish, this drops the callback without running it and does not tell the context, so
// nothing held back is replayed.
void CModule17Controller::ResetState() {
    busy_ = false;
    ClearState();
    callback_ = nullptr;
}

void CModule17Controller::ClearState() {
    if (state_) {
        state_->InitRecords(true);
        state_->Reset();
        state_.reset();
    }
    // Back to 0, so that the next presentation starts at record 1.
    currentUid_ = 0;
    step_ = 0;
}
