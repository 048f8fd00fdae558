/*
 * Runs a presentation in steps: Present picks item ids, the inventory notice or the controller,
 * ShowNext walks through the ids, and Done resets everything and runs the waiting callback. The
 * list, the index and the callback are kept in members between calls, because the reveal window
 * asks for each item itself. The controller and the notice receive a continuation that calls
 * Present again, while the caller's own callback stays stored across those rounds. The lookup
 * helpers throw when their object is absent.
 */
#include "features/module17/CModule17Presenter.h"

#include <fmt/format.h>

#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/TItemSlot.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/Errors.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module17/CModule17State.h"
#include "feedback/CTipManager.h"
#include "player/CInventory.h"
#include "scenes/CScreenEffects.h"
#include "screens/items/CItemRevealWindow.h"

ENGINE_REGISTER(CModule17Presenter, ENGINE_METHOD(ShowNext), ENGINE_METHOD(SkipToEnd), ENGINE_METHOD(Done),
                ENGINE_METHOD(Close));

namespace {

CManagerHub& PresenterHub() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) throw engine::NullReferenceError("module 17 presenter: no hub");
    return *hub;
}

CModule17Controller& PresenterController() {
    CModule17Controller* controller = CModule17Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 17 presenter: no module 17 controller");
    return *controller;
}

CModule17State& ReceiverState() {
    CModule17Receiver* receiver = CModule17Receiver::Find();
    if (!receiver) throw engine::NullReferenceError("module 17 presenter: no module 17 receiver");
    return receiver->GetRecord();
}

const CItemTable& PresenterItemTable() {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("module 17 presenter: no item table");
    return *items;
}

// While this holds, the fade is left up, because the controller still has a complete state to
// present behind it.
bool ControllerComplete() { return PresenterController().GetStatePhase() == CModule17State::kPhaseComplete; }

void HidePresenterFade(CManagerHub& hub) {
    if (CScreenEffects* effects = hub.GetScreenEffects(); effects && effects->IsFadeShown())
        effects->ShowFadeDefault(false);
}

// The item reveal window's layout row: kind 1, shown, on layer 1, blocking touches.
TUiLayoutRow RevealWindowRow() {
    TUiLayoutRow row;
    row.name = std::string(CItemRevealWindow::kPrefabName);
    row.kind = 1;
    row.layer = 1;
    row.blocking = 1;
    return row;
}

}  // namespace

void CModule17Presenter::TContinuation::operator()() const {
    // What arrived while the controller or the notice was up is presented
    // next; with nothing left the presentation ends.
    if (CModule17Presenter* presenter = Find()) presenter->Present(std::nullopt, TContinuation{});
}

void CModule17Presenter::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module17Presenter, this);
}

CModule17Presenter* CModule17Presenter::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule17Presenter() : nullptr;
}

CModule17Presenter::TCallback CModule17Presenter::MakeContinuation() { return TContinuation{}; }

bool CModule17Presenter::IsContinuation(const TCallback& callback) noexcept {
    return callback && callback.target<TContinuation>() != nullptr;
}

void CModule17Presenter::LogMissingRow(std::uint16_t id) {
    CScreenLogger::LogError(fmt::format("{}{}{}", kMissingRowText, id, kMissingRowTail));
}

void CModule17Presenter::Present(TIds ids, TCallback callback) {
    // Without ids, the receiver's records are taken once complete. The ids are copied out before
    // the reset, which drops the list they come from.
    if (!ids) {
        CModule17Receiver* receiver = CModule17Receiver::Find();
        if (receiver && receiver->IsRecordState3()) {
            CModule17State& state = receiver->GetRecord();
            ids = state.GetItemIds();
            state.ResetWithoutList();
        }
    }
    // A continuation is not stored: it would replace the caller's callback, and Done would then
    // call Present again instead of ending. An empty callback also leaves the stored one in place.
    if (callback && !IsContinuation(callback)) callback_ = std::move(callback);
    if (ids) {
        index_ = 0;
        ids_.reset();
        const CItemTable& items = PresenterItemTable();
        const std::size_t given = ids->size();
        std::vector<std::uint16_t> known;
        known.reserve(given);
        // Ids without an item row are logged and left out: {7, 8} with a row only for 8 gives ids_
        // = {8}.
        for (std::uint16_t id : *ids) {
            if (items.GetRow(id)) known.push_back(id);
            else LogMissingRow(id);
        }
        // A single id without a row goes straight to the controller, past the notice flag and the
        // value test below. An empty list, or several ids all without rows, takes the path for no
        // ids.
        if (given == 1 && known.empty()) {
            PresenterController().Begin(MakeContinuation());
            return;
        }
        if (!known.empty()) ids_ = std::move(known);
    }
    // The member is tested, not the argument, so a call that brought no ids goes on with a list
    // still held. The notice flag counts only without a list.
    if (!ids_) {
        if (flags_.GetNoticeFlag() == 0) {
            CModule17Controller& controller = PresenterController();
            // The controller starts only when idle and with some record value above 0; otherwise
            // Done ends the presentation here, so the caller's callback still runs.
            if (controller.GetMaxRecordValue() <= 0 || controller.GetActiveValue()) Done();
            else controller.Begin(MakeContinuation());
            return;
        }
        CInventory* inventory = AppGlobals::GetInventory();
        if (!inventory) throw engine::NullReferenceError("module 17 presenter: no inventory");
        // The notice runs the continuation when it closes.
        if (inventory->ShowNotice(kNoticeSilent, this, MakeContinuation()) == 0) {
            CTipManager* tips = AppGlobals::GetMessageUI();
            if (!tips) throw engine::NullReferenceError("module 17 presenter: no tip manager");
            tips->ShowPlainTip(AppGlobals::GetText(kNoticeRefusedText));
            Done();
        }
        // Left set, the flag would make the continuation's Present ask for the notice again when
        // no ids have arrived.
        ClearFlags();
        return;
    }
    CManagerHub& hub = PresenterHub();
    // No item is shown here; the window calls ShowNext once it is ready.
    if (!hub.GetItemRevealWindow())
        if (CUiLayoutTable* table = CUiLayoutTable::Find()) table->SpawnOrDefer(RevealWindowRow());
    if (CScreenEffects* effects = hub.GetScreenEffects()) effects->ShowFade(true, kFadeDuration, kFadeDepth);
    SetValue(1);
}

void CModule17Presenter::ShowNext() {
    if (ids_ && index_ < GetIdCount()) {
        const std::uint16_t id = (*ids_)[static_cast<std::size_t>(index_)];
        if (const CItemRow* row = PresenterItemTable().GetRow(id)) {
            TItemSlot slot;
            slot.InitFromItem(row);
            if (CItemRevealWindow* window = PresenterHub().GetItemRevealWindow()) window->ShowItem(slot);
        } else {
            LogMissingRow(id);
        }
        ++index_;
        return;
    }
    CManagerHub& hub = PresenterHub();
    if (CItemRevealWindow* window = hub.GetItemRevealWindow()) window->Teardown();
    CModule17Controller& controller = PresenterController();
    // The callback moves to the controller before Done, which then finds none to run, so it waits
    // for the controller's presentation to end.
    if (callback_) controller.SetCallback(std::exchange(callback_, nullptr));
    Done();
    if (!ControllerComplete())
        if (CScreenEffects* effects = hub.GetScreenEffects()) effects->ShowFadeDefault(false);
    controller.Resume();
}

void CModule17Presenter::SkipToEnd() {
    if (GetIdCount() <= 1) return;
    // An index equal to the count selects ShowNext's end branch: with 3 ids, 3 < 3 fails.
    index_ = GetIdCount();
    ShowNext();
}

void CModule17Presenter::Done() {
    ids_.reset();
    ReceiverState().ResetWithoutList();
    SetValue(0);
    // The member is emptied before the call, so a callback that presents again can store a new one
    // without it being lost or the old one run twice.
    if (TCallback callback = std::exchange(callback_, nullptr)) callback();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (!ControllerComplete()) HidePresenterFade(*hub);
}

void CModule17Presenter::Close() {
    // A window that fails to go (one not set up yet) does not keep the
    // presentation from ending.
    try {
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CItemRevealWindow* window = hub->GetItemRevealWindow()) window->Teardown();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Dropped first, since Done would run it.
    callback_ = nullptr;
    Done();
}
