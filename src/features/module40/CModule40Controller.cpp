/*
 * Keeps two lists of received entries, a full one and a queue for showing them one by one, plus a
 * done flag and a countdown for slots 1 and 2. Messages enter through HandleMessage: command 1
 * appends an entry to both lists, command 3 sets a slot's flag and countdown. Update then lowers
 * the countdowns once a second. Showing or taking an entry goes through RemoveEntry, which hands
 * an unflagged one to the module 24 controller and drops it from both lists before windows are
 * told the new counts. Hub, windows and the module 24 controller are looked up at every use and
 * may be absent.
 */
#include "features/module40/CModule40Controller.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/GameClockDue.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "features/module24/CModule24Controller.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "player/CProgressController.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Popup.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module24/CModule24Window.h"
#include "screens/module40/CModule40Panel.h"
#include "screens/module40/CModule40Window.h"
#include "screens/progress/CProgressPageWindow.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CModule40Controller);

namespace {

void Append(std::deque<CModule40Entry>& list, const CModule40Entry& entry) {
    // Makes room first, so the list never grows past kMaxEntries through here; the oldest entry is
    // the one lost.
    if (list.size() >= CModule40Controller::kMaxEntries) list.pop_front();
    list.push_back(entry);
}

// Two entries are the same pending item when their ids and labels agree.
bool SameItem(const CModule40Entry& a, std::int32_t id, std::string_view label) {
    // State and detail are not compared, so two entries with the same id and label count as
    // duplicates even when those differ.
    return a.GetId() == id && a.GetLabel() == label;
}

bool SameItem(const CModule40Entry& a, const CModule40Entry& b) { return SameItem(a, b.GetId(), b.GetLabel()); }

// Removes the first entry that is the same pending item; false for none.
bool RemoveFirstSame(std::deque<CModule40Entry>& list, const CModule40Entry& entry) {
    // New entries go to the back, so the first match is the oldest duplicate; later ones stay in
    // the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const CModule40Entry& e) { return SameItem(e, entry); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

CModule24Controller* Module24() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule24Controller() : nullptr;
}

void Send(std::uint8_t command) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 40: no connection");
    // The braces build a string of exactly two bytes, module then command. With parentheses the
    // first value would be taken as a repeat count.
    connection->SendPacketDefault(std::string{char(CModule40Controller::kModule), char(command)});
}

}  // namespace

void CModule40Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module40Controller, this);
    // Starts the one-second step from now; otherwise the first step would be measured from
    // whatever lastStep_ held before.
    lastStep_ = engine::Time::realtimeSinceStartup();
}

void CModule40Controller::Start() { ClearLists(); }

CModule40Controller* CModule40Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule40Controller() : nullptr;
}

void CModule40Controller::ClearLists() {
    allEntries_.clear();
    queuedEntries_.clear();
    // Both slots count as done until a command 3 message says otherwise.
    slotDone_.fill(true);
}

void CModule40Controller::ResetAll() {
    ClearLists();
    slot1Countdown_ = slot2Countdown_ = 0;
    shownId_ = 0;
    stage_ = 0;
}

void CModule40Controller::RefreshMainWindow() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* window = hub->GetMainWindow()) window->Refresh();
}

void CModule40Controller::RefreshPanel() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule40Panel* panel = hub->GetModule40Panel()) panel->RefreshTime();
}

// Slots other than 1 and 2 give false and never open the panel. With notify set, a slot that is
// not done opens the panel with its remaining countdown, and a missing panel throws instead of
// being skipped.
bool CModule40Controller::IsSlotDone(std::int32_t slot, bool notify) {
    if (slot != 1 && slot != 2) return false;
    const bool done = slotDone_[static_cast<std::size_t>(slot)];
    if (notify && !done) {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule40Panel* panel = hub ? hub->GetModule40Panel() : nullptr;
        if (!panel) throw engine::NullReferenceError("module 40: no panel to show the slot on");
        panel->Open(static_cast<std::uint8_t>(slot), slot == 1 ? slot1Countdown_ : slot2Countdown_);
    }
    return done;
}

void CModule40Controller::AddEntry(const CModule40Entry& entry) {
    // Both lists are filled before any window is told, so the count passed to the module 40 window
    // below already includes this entry. Without a hub the entry is still stored and the sound
    // still played.
    Append(allEntries_, entry);
    Append(queuedEntries_, entry);
    AppGlobals::PlaySound(kEntrySound, false);
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CProgressPageWindow* page = hub->GetProgressPageWindow()) page->RefreshOpenPage();
    if (hub->GetModule24Window())
        if (CModule24Controller* module24 = Module24()) module24->RefreshWindowList();
    if (CModule40Window* window = hub->GetModule40Window(); window && entry.GetId() != 0 && !entry.GetLabel().empty()) {
        window->SetMessageCount(CountMatching(entry.GetId(), entry.GetLabel()));
        window->ShowMessageCount(entry.GetId(), entry.GetLabel());
    }
    if (CMainWindow* main = hub->GetMainWindow()) main->Refresh();
    if (CFlagPanelWindow* flags = hub->GetFlagPanelWindow()) flags->Refresh();
}

void CModule40Controller::RemoveFlaggedEntries() {
    // State 1 is flagged and state 0 is unflagged; an entry in any other state is neither removed
    // here nor found by HasUnflaggedEntry.
    const auto flagged = [](const CModule40Entry& e) { return e.GetState() == 1; };
    std::erase_if(allEntries_, flagged);
    std::erase_if(queuedEntries_, flagged);
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    const CProgressController* progress = hub->GetProgressController();
    // With the progress feature on, the page alone is told, and the popup is left out even when
    // the page does not exist.
    if (progress && progress->IsEnabled()) {
        if (CProgressPageWindow* page = hub->GetProgressPageWindow()) page->OnModule40Update();
    } else if (CModule19Popup* popup = hub->GetModule19Popup()) {
        popup->OnModule40Update();
    }
}

bool CModule40Controller::HasUnflaggedEntry() const noexcept {
    return std::any_of(allEntries_.begin(), allEntries_.end(), [](const CModule40Entry& e) { return e.GetState() == 0; });
}

// Adds up two yes-or-no facts: an unflagged entry waits, and the progress controller has something
// open. Neither gives 0, both give 2, and 1 does not tell which of them holds.
std::int32_t CModule40Controller::GetPendingState() const {
    const std::int32_t r = HasUnflaggedEntry() ? 1 : 0;
    CManagerHub* hub = AppGlobals::GetHub();
    const CProgressController* progress = hub ? hub->GetProgressController() : nullptr;
    if (progress && progress->CountOpen() > 0) return r == 1 ? 2 : 1;
    return r;
}

void CModule40Controller::DropFirstEntry() {
    if (allEntries_.empty()) return;
    // The pointer leads into the list itself, so recording has to come before the pop. The queue
    // keeps its copy of the entry.
    if (allEntries_.front().GetState() == 0)
        if (CModule24Controller* module24 = Module24()) module24->RecordEntry(&allEntries_.front());
    allEntries_.pop_front();
    RefreshMainWindow();
}

void CModule40Controller::RemoveEntry(const CModule40Entry& entry) {
    if (allEntries_.empty()) return;
    // The entry may live in one of the lists; work on a copy.
    const CModule40Entry item = entry;
    if (item.GetState() == 0)
        if (CModule24Controller* module24 = Module24()) module24->RecordEntry(&item);
    // An item no longer pending (dropped already) takes nothing else with it.
    RemoveFirstSame(allEntries_, item);
    // Takes one duplicate from the queue, to match the one taken from the full list.
    RemoveQueuedEntry(item);
    RefreshMainWindow();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule24Window* window = hub->GetModule24Window()) window->RefreshList();
}

void CModule40Controller::RemoveQueuedEntry(const CModule40Entry& entry) { RemoveFirstSame(queuedEntries_, entry); }

void CModule40Controller::DropFirstQueued() {
    if (allEntries_.empty() || queuedEntries_.empty()) return;
    const CModule40Entry& q = queuedEntries_.front();
    // An item module 24 does not have leaves the full list as well; one it has, or any item when
    // there is no module 24 controller, leaves just the queue.
    if (CModule24Controller* module24 = Module24(); module24 && !module24->HasEntry(&q))
        RemoveFirstSame(allEntries_, q);
    // Popped last because q refers to this front element.
    queuedEntries_.pop_front();
}

// Counts distinct unflagged items that module 24 has, or all distinct ones without that
// controller. It works on a copy that it uses up: for A, A, B, all known, the first A also erases
// the second, then B is counted, giving 2.
std::int32_t CModule40Controller::CountOpenEntries() const {
    std::deque<CModule40Entry> open;
    for (const CModule40Entry& e : allEntries_)
        if (e.GetState() == 0) open.push_back(e);
    const CModule24Controller* module24 = Module24();
    std::int32_t count = 0;
    while (!open.empty()) {
        const CModule40Entry first = open.front();
        open.pop_front();
        if (!module24 || module24->HasEntry(&first)) {
            std::erase_if(open, [&](const CModule40Entry& e) { return SameItem(e, first); });
            ++count;
        }
    }
    return count;
}

std::int32_t CModule40Controller::CountMatching(std::int32_t id, std::string_view label) const noexcept {
    if (id == 0 || label.empty()) return 0;
    return static_cast<std::int32_t>(
        std::count_if(allEntries_.begin(), allEntries_.end(), [&](const CModule40Entry& e) { return SameItem(e, id, label); }));
}

void CModule40Controller::PresentNextQueued(std::string_view text) {
    if (queuedEntries_.empty() || text.empty()) return;
    // Must be a copy: RemoveEntry erases the queue's element, and the id, label and detail are
    // needed afterwards. The count is taken after the removal, so it tells how many more are left:
    // three duplicates give 2.
    const CModule40Entry q = queuedEntries_.front();
    RemoveEntry(q);
    const std::int32_t count = CountMatching(q.GetId(), q.GetLabel());
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule40Window* window = hub->GetModule40Window()) window->OpenWith(1, text, shownId_, q.GetDetail(), count);
    SetStage(1);
}

void CModule40Controller::TakeEntry(std::int32_t id, std::string_view label, std::string* detail,
                                    std::int32_t* remaining) {
    // Returning here leaves both outputs and the stage untouched, so callers must give them
    // starting values.
    if (allEntries_.empty() || id == 0 || label.empty() || !detail) return;
    auto it = std::find_if(allEntries_.begin(), allEntries_.end(),
                           [&](const CModule40Entry& e) { return SameItem(e, id, label); });
    if (it != allEntries_.end()) {
        const CModule40Entry taken = *it;
        *detail = taken.GetDetail();
        RemoveEntry(taken);
        if (remaining) *remaining = CountMatching(taken.GetId(), taken.GetLabel());
    } else {
        // An item that is not found gives an empty detail and 0 remaining, yet the stage still
        // becomes 1.
        detail->clear();
        if (remaining) *remaining = 0;
    }
    SetStage(1);
}

void CModule40Controller::PresentEntry(std::int32_t id, std::string_view label) {
    if (id == 0 || label.empty()) return;
    std::string detail;
    std::int32_t remaining = 0;
    // Runs before the text lookup, so an unflagged entry has already been handed to module 24 by
    // then. The text found there replaces the entry's own detail; the window opens even if no
    // entry matched.
    TakeEntry(id, label, &detail, &remaining);
    if (CModule24Controller* module24 = Module24()) detail = module24->FindSecondText(id, label);
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule40Window* window = hub->GetModule40Window()) window->OpenWith(1, label, id, detail, remaining);
}

void CModule40Controller::SetStage(std::uint8_t stage) {
    stage_ = stage;
    // Stage 0 is just stored; any other value also wakes the popup's update.
    if (stage == 0) return;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule19Popup* popup = hub->GetModule19Popup()) popup->WakeUpdate();
}

// Work comes once a second only: between the steps the Update sleeps until
// the next one is due.
void CModule40Controller::Update() {
    clock_ = engine::Time::realtimeSinceStartup();
    if (CCommonUtil::IntervalElapsed(lastStep_, 1.0f)) {
        // The zero checks stop the countdowns at 0. Reaching 0 does not mark a slot as done; that
        // comes with command 3.
        if (slot1Countdown_ != 0) --slot1Countdown_;
        if (slot2Countdown_ != 0) --slot2Countdown_;
        RefreshPanel();
    }
    SleepUpdate(engine::kWakeNone, GameClockDue(lastStep_, 1.0f));
}

// ---- messages and requests

void CModule40Controller::HandleMessage(std::string_view message) {
    CPacketReader in(message, 1);
    // The handlers go on reading from this same reader, so the order of their reads is the message
    // layout. Other commands are ignored.
    switch (in.ReadByte()) {
        case 1: OnNewEntry(in); break;
        case 3: OnSlotState(in); break;
        default: break;
    }
}

void CModule40Controller::OnNewEntry(CPacketReader& in) {
    CModule40Entry entry;
    entry.SetValue(in.ReadInt32());
    entry.SetEntryId(in.ReadUInt16());
    entry.SetFirstText(in.ReadText());
    entry.SetSecondText(in.ReadText());
    AddEntry(entry);
}

void CModule40Controller::OnSlotState(CPacketReader& in) {
    const std::uint8_t slot = in.ReadByte();
    // Keeps the slot number within 1 and 2 before it is used as an index below.
    if (slot != 1 && slot != 2) return;
    const bool done = in.ReadBool();
    const auto seconds = static_cast<std::uint16_t>(in.ReadUInt16());
    slotDone_[slot] = done;
    CManagerHub* hub = AppGlobals::GetHub();
    CModule24Window* module24 = hub ? hub->GetModule24Window() : nullptr;
    // A hidden window is treated like a missing one, so both branches need just one check.
    if (module24 && !module24->IsShown()) module24 = nullptr;
    if (slot == 2) {
        if (module24) module24->SetButtonEnabled(kSlot2Badge, done);
        slot2Countdown_ = seconds;
    } else {
        if (hub)
            if (CModule23Window* module23 = hub->GetModule23Window(); module23 && module23->IsShown())
                module23->SetModule40ButtonState(done);
        if (module24) module24->SetButtonEnabled(kSlot1Badge, done);
        slot1Countdown_ = seconds;
        if (done) OpenClaimPopup();
    }
    // Comes after the new countdown is stored, so the panel shows the new time.
    RefreshPanel();
}

// Slot 1 turning claimable pops the first waiting entry up over the main
// window, where its action claims it; with the progress feature on, the
// progress page shows the entries instead.
void CModule40Controller::OpenClaimPopup() const {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Popup* popup = hub ? hub->GetModule19Popup() : nullptr;
    // A popup that already has a root is left alone, and with nothing queued there is nothing to
    // show.
    if (!popup || popup->GetRoot() || queuedEntries_.empty()) return;
    // The hub needs no check of its own here: a popup was found, so there is a hub.
    if (const CProgressController* progress = hub->GetProgressController(); progress && progress->IsEnabled()) return;
    popup->Open();
}

void CModule40Controller::SendCmd4() { Send(4); }
void CModule40Controller::SendCmd5() { Send(5); }
