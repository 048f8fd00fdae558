/*
 * Holds back module 17 records, window entries and item gains while a presentation runs, and hands
 * them on when it ends. The queueing methods fill four separate stores, which Flush empties into
 * the window, the gain queue, the receiver and the controller. OnModule17Finished drives this: it
 * flushes, then passes the finish callback to the window or runs it itself. Reset drops the stores
 * but leaves the callback and the enabled mark as they are.
 */
#include "features/module17/CModule17Context.h"

#include <memory>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module17/CModule17Receiver.h"
#include "net/CPacketReader.h"
#include "features/module3/CItemGainQueue.h"

void CModule17Context::Install(CMainController& mc) {
    if (mc.GetModule17Context()) return;
    mc.GetOwnedObjects().Own(CMainController::EOwned::Module17Context, std::make_shared<CModule17Context>());
}

CModule17Context* CModule17Context::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule17Context() : nullptr;
}

void CModule17Context::Reset() {
    pendingWindowEntries_.clear();
    pendingItemGains_.clear();
    receiverRecords_.Reset();
    controllerRecords_.Reset();
}

void CModule17Context::QueueItemGain(std::int32_t value, std::uint16_t itemId, std::uint8_t count) {
    pendingItemGains_.push_back(CItemGain{value, itemId, count});
}

void CModule17Context::QueueReceiverRecords(std::string_view message) {
    CPacketReader in(message, 2);
    receiverRecords_.ReadCompactList(in, false);
}

// The queueing methods do not ask this themselves; the caller does first, as
// CModule17Controller::HandleMessage shows. One busy part is enough, and a disabled context
// answers false whatever is showing.
bool CModule17Context::IsBlocked() const {
    if (!enabled_) return false;
    if (const CModule17Window* window = CModule17Window::Find(); window && window->IsPresenting()) return true;
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return false;
    if (const CItemGainQueue* queue = mc->GetItemGainQueue(); queue && queue->IsShowing()) return true;
    if (const CModule17Presenter* presenter = mc->GetModule17Presenter(); presenter && presenter->GetValue())
        return true;
    const CModule17Controller* controller = mc->GetModule17Controller();
    return controller && controller->GetActiveValue();
}

void CModule17Context::OnModule17Finished(CModule17Controller* controller) {
    if (!controller) return;
    // If something was replayed but there is no window, the callback is not lost: control falls
    // through to the direct call below.
    if (Flush()) {
        // The window takes the callback over: kept here as well, a later
        // presentation's end would run it a second time.
        if (CModule17Window* window = CModule17Window::Find()) {
            window->OpenFor(std::exchange(finishCallback_, nullptr), true);
            return;
        }
    }
    // The member is emptied before the call, so a new callback set from inside this one is not
    // wiped afterwards.
    if (TCallback callback = std::exchange(finishCallback_, nullptr)) callback();
    if (CModule17Receiver* receiver = CModule17Receiver::Find(); receiver && receiver->IsPending())
        receiver->SetPending(false);
}

// Each store is emptied only when its receiver is found; otherwise it stays for a later flush and
// does not count as replayed.
bool CModule17Context::Flush() {
    bool replayed = false;
    if (!pendingWindowEntries_.empty()) {
        if (CModule17Window* window = CModule17Window::Find()) {
            for (const CModule17WindowEntry& entry : pendingWindowEntries_)
                window->AddEntry(entry.key, entry.variant, entry.extra);
            pendingWindowEntries_.clear();
            replayed = true;
        }
    }
    CMainController* mc = AppGlobals::GetMainController();
    if (!pendingItemGains_.empty()) {
        if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr) {
            for (const CItemGain& gain : pendingItemGains_) queue->AddCopy(&gain);
            pendingItemGains_.clear();
            replayed = true;
        }
    }
    // The entry count runs one above the records held: 1 means nothing to append, 3 means two
    // records.
    if (receiverRecords_.GetEntryCount() > 1) {
        if (CModule17Receiver* receiver = mc ? mc->GetModule17Receiver() : nullptr) {
            receiver->GetRecord().AppendRecords(receiverRecords_);
            receiverRecords_.Reset();
            replayed = true;
        }
    }
    if (controllerRecords_.GetEntryCount() > 1) {
        if (CModule17Controller* controller = mc ? mc->GetModule17Controller() : nullptr) {
            controller->GetState().AppendRecords(controllerRecords_);
            controllerRecords_.Reset();
            replayed = true;
        }
    }
    return replayed;
}
