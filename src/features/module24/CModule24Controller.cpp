/*
 * Holds three lists of player records (contacts, requests and candidates) and one current search
 * entry, and keeps them in step with the server. OnMessage dispatches on the command byte, and
 * records of all kinds pass through ParseEntry, which replaces duplicates and picks the position.
 * The request methods check locally, send, and mostly change the lists at once without waiting for
 * an answer. Start must run first, because it creates the note store and current entry the other
 * methods dereference. The unseen request count is kept in PlayerPrefs between sessions.
 */
#include "features/module24/CModule24Controller.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "engine/lib/TextEncoding.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CTipManager.h"
#include "features/module40/CModule40Entry.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupDetailWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module21/CModule21Window.h"
#include "screens/module24/CModule24Window.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "screens/ranking/CModule42Window.h"
#include "services/CCodePageConverter.h"
#include "services/ServerArithmetic.h"
#include "services/TextPlaceholders.h"

ENGINE_REGISTER(CModule24Controller);

namespace {

CPlayerInfo& RequirePlayer() {
    CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) throw engine::NullReferenceError("module 24: no local player record");
    return *player;
}

// The braces select the initializer-list constructor and give a two-byte string. With parentheses
// the first value would be a repeat count for the second.
std::string Request(std::uint8_t command) { return std::string{char(CModule24Controller::kModule), char(command)}; }

// Callers pass a record's Ref first and its Id second, which makes a message of 2 + 4 + 4 = 10
// bytes.
std::string Request(std::uint8_t command, std::int32_t first, std::int32_t second) {
    std::string m = Request(command);
    CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(first));
    CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(second));
    return m;
}

std::string ContactTip(std::string_view name, std::int32_t afterText) {
    std::string text = CTextManager::GetText(CModule24Controller::kTextContactBefore);
    text += CModule24Controller::kNameBefore;
    text += name;
    text += CModule24Controller::kNameAfter;
    text += CTextManager::GetText(afterText);
    return text;
}

void PlainTip(std::string_view text) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(text);
}

}  // namespace

CModule24Controller* CModule24Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule24Controller() : nullptr;
}

void CModule24Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module24Controller, this);
}

void CModule24Controller::Start() {
    noteStore_ = std::make_unique<CModule24NoteStore>();
    contacts_.clear();
    requests_.clear();
    candidates_.clear();
    unseenCount_ = 0;
    loaded_ = false;
    currentEntry_ = std::make_unique<CModule24Entry>();
    // Starting both times at the present makes PassRateLimit refuse requests until their interval
    // has passed since Start.
    lastAttemptTime_ = lastRequestTime_ = engine::Time::realtimeSinceStartup();
}

void CModule24Controller::OnDestroy() {
    noteStore_->ClearAndDrop();
    ClearList(&contacts_);
    ClearList(&requests_);
    ClearList(&candidates_);
}

// Empties what Start created without replacing it, so the note store and current entry stay
// usable. The rate limit times and the saved unseen count are left as they are.
void CModule24Controller::Reset() {
    noteStore_->Clear();
    ClearList(&contacts_);
    ClearList(&requests_);
    ClearList(&candidates_);
    unseenCount_ = 0;
    loaded_ = false;
    currentEntry_->Clear();
}

// The list keeps ownership: the pointer is good until that entry is erased or the list is cleared.
// An index out of range gives null.
CModule24Entry* CModule24Controller::At(const TList& list, std::int32_t index) noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Searches the contacts alone, not requests or candidates. Id 0 stands for no player and matches
// nothing.
CModule24Entry* CModule24Controller::FindEntry(std::int32_t id) const noexcept {
    if (id == 0) return nullptr;
    for (const auto& e : contacts_)
        if (e && e->Id == id) return e.get();
    return nullptr;
}

CModule24Entry* CModule24Controller::FindByName(std::string_view name) const noexcept {
    if (name.empty()) return nullptr;
    for (const auto& e : contacts_)
        if (e && e->Name == name) return e.get();
    return nullptr;
}

// With the contacts full, waiting requests are not reported, though the count itself is kept.
bool CModule24Controller::HasUnseen() const noexcept { return GetEntryCount() < kMaxContacts && unseenCount_ > 0; }

void CModule24Controller::ClearList(TList* list) {
    if (!list) return;
    for (auto& e : *list) e.reset();
    list->clear();
}

// Erases the first match and returns its former index, or -1 when nothing was removed. The entry
// is destroyed with it, so callers must copy any id or name they still need beforehand.
std::int32_t CModule24Controller::RemoveById(TList* list, std::int32_t id) {
    if (!list || id == 0) return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i] && (*list)[i]->Id == id) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Reads one whole record before touching a list, so a read that throws leaves the lists unchanged
// and returns false. The order of the reads is the wire format and must not be rearranged.
bool CModule24Controller::ParseEntry(TList* list, CPacketReader& in) {
    if (!list || in.GetMessage().empty() || in.Remaining() <= 0) return false;
    try {
        auto entry = std::make_unique<CModule24Entry>();
        entry->Kind = 2;
        entry->Ref = in.ReadInt32();
        entry->Id = in.ReadInt32();
        entry->Name = in.ReadText();
        entry->Level = in.ReadByte();
        entry->Code = in.ReadUInt16();
        entry->Flag1 = in.ReadByte();
        entry->Value1 = in.ReadInt32();
        // The wire carries the third value before the second.
        entry->Value3 = in.ReadInt32();
        entry->Value2 = in.ReadInt32();
        entry->Flag2 = in.ReadByte();
        entry->SecondText = in.ReadText();
        entry->ContactCount = in.ReadByte();
        entry->Value4 = in.ReadInt32();
        entry->Exp = in.ReadUInt32();
        const std::uint8_t orderByte = in.ReadByte();
        // Integer division drops the remainder: a byte of 5 is stored as 2.0.
        entry->OrderKey = static_cast<float>(orderByte / 2);
        entry->LeadKey = server_math::NarrowToFloat(in.ReadDouble());
        entry->TitleId = in.ReadUInt16();
        entry->Value5 = in.ReadUInt16();
        entry->Value6 = in.ReadUInt16();

        // Compared with the contacts whichever list is being filled. It has to come before the
        // removal below, which destroys the known record when that list is the contacts.
        if (const CModule24Entry* known = FindEntry(entry->Id); known && !known->Name.empty() && known->Name != entry->Name)
            PlainTip(FillPlaceholders(CTextManager::GetText(kTextRenamed), {known->Name, entry->Name}));
        // Taking the old record out first makes this one its replacement, so a nonzero id is not
        // listed twice.
        RemoveById(list, entry->Id);
        // A player who becomes a contact no longer has a request waiting.
        if (list == &contacts_) RemoveById(&requests_, entry->Id);

        // A positive lead key goes before the first entry it is not below;
        // otherwise the wire byte itself (not halved) goes before the first
        // stored order key above it.
        auto place = std::find_if(list->begin(), list->end(), [&](const auto& e) {
            if (!e) return false;
            if (entry->LeadKey > 0.0f && entry->LeadKey >= e->LeadKey) return true;
            return static_cast<float>(orderByte) < e->OrderKey;
        });
        list->insert(place, std::move(entry));
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

void CModule24Controller::ReadList(TList& list, CPacketReader& in) {
    // A record that cannot be read ends the list: what follows it is no
    // longer at a record's start.
    const std::size_t most = in.GetMessage().size();
    // The byte count is a generous upper bound, as one record takes many bytes; the loop normally
    // ends when the reader runs out.
    for (std::size_t n = 0; n < most && in.Remaining() > 0; ++n)
        if (!ParseEntry(&list, in)) break;
}

// Adds the change in the number of requests to the saved unseen count. With 2 unseen saved at 5
// requests, 7 requests now give 2 + 7 - 5 = 4, while 1 request gives -2, raised to 0. If this
// player has saved nothing here, the count is 0. Callers follow with SaveUnseen to make the
// present request count the new baseline.
std::int32_t CModule24Controller::LoadUnseen() {
    unseenCount_ = 0;
    const std::int32_t localId = RequirePlayer().playerId;
    const std::string ownerKey = std::string(kOwnerKey) + std::to_string(localId);
    if (engine::PlayerPrefs::GetInt(ownerKey, 0) == localId) {
        unseenCount_ = engine::PlayerPrefs::GetInt(kUnseenKey, 0);
        unseenCount_ = std::max(0, unseenCount_ + GetRequestCount() - engine::PlayerPrefs::GetInt(kRequestCountKey, 0));
    }
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule24Window* window = hub->GetModule24Window()) window->UpdateRequestBadge(unseenCount_);
    return unseenCount_;
}

// Stores the unseen count together with the request count it belongs to, since LoadUnseen works
// from their difference. The panels are refreshed even when saving fails.
void CModule24Controller::SaveUnseen() {
    try {
        const std::int32_t localId = RequirePlayer().playerId;
        engine::PlayerPrefs::SetInt(std::string(kOwnerKey) + std::to_string(localId), localId);
        engine::PlayerPrefs::SetInt(kUnseenKey, unseenCount_);
        engine::PlayerPrefs::SetInt(kRequestCountKey, GetRequestCount());
        engine::PlayerPrefs::Save();
    } catch (const std::exception&) {
        // A count that could not be saved is recomputed at the next request list.
    }
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        if (CFlagPanelWindow* panel = hub->GetFlagPanelWindow()) panel->Refresh();
        if (CMainWindow* main = hub->GetMainWindow()) main->Refresh();
    }
}

// Also saves the present request count as the baseline, so callers change the request list before
// calling this.
void CModule24Controller::ClearUnseen() {
    unseenCount_ = 0;
    SaveUnseen();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule24Window* window = hub->GetModule24Window()) window->UpdateRequestBadge(0);
}

std::string CModule24Controller::FindSecondText(std::int32_t id, std::string_view label) const {
    if (id == 0 || label.empty()) return {};
    return noteStore_->GetText(id, label);
}

// Id and name must both match, so an entry carrying a contact's former name is not found.
bool CModule24Controller::HasEntry(const CModule40Entry* entry) const noexcept {
    if (contacts_.empty() || !entry) return false;
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const auto& e) {
        return e && e->Id == entry->GetId() && e->Name == entry->GetLabel();
    });
}

void CModule24Controller::RefreshWindowList() {
    if (CModule24Window* window = ShownWindow()) window->RefreshList();
}

// Gives null for a window that exists but is not shown, so callers update it only while it is
// visible.
CModule24Window* CModule24Controller::ShownWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule24Window* window = hub ? hub->GetModule24Window() : nullptr;
    return window && window->IsShown() ? window : nullptr;
}

void CModule24Controller::Tip(std::int32_t textId) { PlainTip(CTextManager::GetText(textId)); }

// Throws without a connection, so whatever a caller does after sending, such as dropping a record
// or showing a tip, is then skipped.
void CModule24Controller::Send(const std::string& message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 24: no connection");
    connection->SendPacketDefault(message);
}

// ---- messages

void CModule24Controller::OnMessage(std::string_view message) {
    // Starts past the module byte. Once the command is read, the reader stands at the payload for
    // the handlers that take it; the others get the whole message and make their own.
    CPacketReader in(message, 1);
    const std::uint8_t command = in.ReadByte();
    switch (command) {
        case 1:
        case 2:
        case 13: OnList(command, message); break;
        case 3: OnContactRemoved(in); break;
        case 4: OnNewRequest(in); break;
        case 5: OnContactAdded(in); break;
        case 7: OnSearchResult(in); break;
        case 8:
            if (in.ReadByte() == 1) Tip(kTextCommand8);
            break;
        case 9: OnPlayerDetails(message); break;
        case 16: OnContactUpdated(in); break;
        default: break;
    }
}

// The message replaces the whole list. It is cleared before reading, so a record that fails midway
// leaves the ones read before it.
void CModule24Controller::OnList(std::uint8_t command, std::string_view message) {
    TList& list = command == 1 ? contacts_ : command == 2 ? requests_ : candidates_;
    ClearList(&list);
    try {
        CPacketReader in(message);
        ReadList(list, in);
        // Runs after the list is read, because the unseen count is derived from its new size.
        if (command == 2) {
            LoadUnseen();
            SaveUnseen();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    if (command == 13) {
        if (CModule24Window* window = ShownWindow()) window->ShowCandidateList();
        return;
    }
    // Set by the contact and request lists, not by the candidate list, which has returned above.
    loaded_ = true;
    if (CModule24Window* window = ShownWindow()) {
        window->RefreshList();
        window->SetEmptyHintVisible(false);
        if (RequirePlayer().GetContactHintFlag() != 0 && contacts_.empty()) window->SetEmptyHintVisible(true);
    }
}

void CModule24Controller::OnContactRemoved(CPacketReader& in) {
    const std::int32_t id = in.ReadInt32();
    const CModule24Entry* contact = FindEntry(id);
    if (!contact || contact->Id == 0) return;
    // The tip uses the record's name and must precede the removal that destroys it.
    PlainTip(ContactTip(contact->Name, kTextContactRemoved));
    RemoveById(&contacts_, id);
    if (CModule24Window* window = ShownWindow()) window->RefreshList();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CSlotListWindow* slots = hub->GetSlotListWindow(); slots && slots->IsShown()) slots->RemoveEntry(id);
}

void CModule24Controller::OnNewRequest(CPacketReader& in) {
    ParseEntry(&requests_, in);
    // Counts the request just parsed: 0 unseen saved at 3 requests becomes 1 at 4. A record
    // replacing one with the same id leaves the size, and so the count, unchanged.
    LoadUnseen();
    SaveUnseen();
    if (CModule24Window* window = ShownWindow()) {
        window->RefreshList();
        // With the request tab open the player already sees the new entry, so the count goes
        // straight back to 0.
        if (window->GetCurrentTab() == CModule24Window::kRequestTab) ClearUnseen();
    }
}

void CModule24Controller::OnContactAdded(CPacketReader& in) {
    // The id is the record's second field.
    CPacketReader idReader(in.GetMessage(), 6);
    // Offset 6 skips the module byte, the command byte and the four-byte Ref. The separate reader
    // leaves the other one at the record's start for ParseEntry.
    const std::int32_t id = idReader.ReadInt32();
    ParseEntry(&contacts_, in);
    if (CModule24Window* window = ShownWindow()) window->RefreshList();
    if (const CModule24Entry* contact = FindEntry(id); contact && contact->Id != 0)
        PlainTip(ContactTip(contact->Name, kTextContactAdded));
}

void CModule24Controller::OnSearchResult(CPacketReader& in) {
    // Parsing into a temporary list leaves contacts, requests and candidates as they are, while
    // ParseEntry can still report a renamed contact.
    TList found;
    ParseEntry(&found, in);
    if (!found.empty()) currentEntry_->CopyFrom(found.front().get());
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule24Window* window = hub->GetModule24Window()) window->ShowSearchResult();
}

// One window gets the message: the first in this order that has a root. The windows below it are
// not told.
void CModule24Controller::OnPlayerDetails(std::string_view message) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CGroupDetailWindow* panel = hub->GetGroupDetailWindow(); panel && panel->GetRoot()) {
        panel->OnMemberInfo(message);
    } else if (CModule21Window* w21 = hub->GetModule21Window(); w21 && w21->GetRoot()) {
        w21->OnOwnerInfo(message);
    } else if (CModule42ListWindow* list = hub->GetModule42ListWindow(); list && list->GetRoot()) {
        list->OnPlayerSummary(message);
    } else if (CModule42Window* w42 = hub->GetModule42Window(); w42 && w42->GetRoot()) {
        w42->OnPlayerSummary(message);
    }
}

void CModule24Controller::OnContactUpdated(CPacketReader& in) {
    // The contact is removed and inserted again, so its position can change; an id not yet listed
    // is added.
    ParseEntry(&contacts_, in);
    if (CModule24Window* window = ShownWindow()) window->RefreshList();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CSlotListWindow* slots = hub->GetSlotListWindow()) slots->RefreshIfShown();
}

// ---- requests

bool CModule24Controller::PassRateLimit(float interval, std::int32_t refusedText) {
    const float now = engine::Time::realtimeSinceStartup();
    lastAttemptTime_ = now;
    if (now - lastRequestTime_ < interval) {
        Tip(refusedText);
        return false;
    }
    lastRequestTime_ = now;
    return true;
}

std::int32_t CModule24Controller::SendCmd4(std::int32_t id) {
    if (id == 0 || id == RequirePlayer().playerId) return 0;
    if (!PassRateLimit(kRequestInterval, kTextTooSoon)) return 0;
    if (FindEntry(id)) {
        Tip(kTextAlreadyContact);
        return 0;
    }
    // Only the id is known here, so the Ref field is sent as 0.
    Send(Request(4, 0, id));
    Tip(kTextRequestSent);
    return 1;
}

// A negative index asks for the current search entry, any other for that candidate. Returns 1 only
// when the request was sent.
std::int32_t CModule24Controller::RequestCandidate(std::int32_t index) {
    if (!PassRateLimit(kRequestInterval, kTextTooSoon)) return 0;
    const bool current = index < 0;
    CModule24Entry entry;
    if (current) {
        entry = *currentEntry_;
    } else {
        const CModule24Entry* candidate = GetCandidateAt(index);
        if (!candidate) return 0;
        // Copied because the erase below destroys the record the pointer refers to.
        entry = *candidate;
        candidates_.erase(candidates_.begin() + index);
    }
    if (entry.Id == 0 || entry.Ref == 0) return 0;
    if (FindByName(entry.Name)) {
        Tip(kTextAlreadyContact);
        return 0;
    }
    Send(Request(4, entry.Ref, entry.Id));
    Tip(kTextRequestSent);
    if (current) currentEntry_->Clear();
    return 1;
}

std::int32_t CModule24Controller::SendCmd13() {
    if (!PassRateLimit(kCandidateListInterval, kTextTooSoonCandidates)) return 0;
    Send(Request(13));
    return 1;
}

void CModule24Controller::SearchByName() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule24Window* window = hub ? hub->GetModule24Window() : nullptr;
    const std::string name = window ? window->GetSearchText() : std::string();
    if (name.empty()) return;
    if (name == RequirePlayer().GetName()) {
        Tip(kTextOwnName);
        return;
    }
    // Counts characters, not bytes. The comparison includes the limit, so the longest accepted
    // name has kMaxNameLength - 1 characters.
    if (engine::TextEncoding::Utf8CharCount(name) >= kMaxNameLength) {
        Tip(kTextNameTooLong);
        return;
    }
    // A name already among the contacts is answered from the local record, without a message. The
    // window is not null here, since without it the name would have been empty.
    if (const CModule24Entry* contact = FindByName(name)) {
        currentEntry_->CopyFrom(contact);
        window->ShowSearchResult();
        return;
    }
    const std::string bytes = CCodePageConverter::EncodeToPacket(name);
    // The length is sent in one byte, and encoding may take several bytes per character, so the
    // check follows the encoding. Unchecked, 300 bytes would be announced as 44.
    if (bytes.size() > 255) throw engine::ArgumentError("module 24: a name longer than its count byte");
    std::string m = Request(7);
    m += static_cast<char>(bytes.size());
    m += bytes;
    Send(m);
}

std::int32_t CModule24Controller::RemoveContact(std::int32_t index) {
    if (index < 0 || index >= GetEntryCount()) return 0;
    // A lock value above 2 refuses the removal unless the debug flag is set.
    if (AppGlobals::DebugFlag == 0 && RequirePlayer().GetContactLockValue() > 2) {
        if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTipById(kTextRemovalLocked);
        return 0;
    }
    const CModule24Entry* contact = GetEntryAt(index);
    if (!contact) return 0;
    const std::int32_t id = contact->Id;
    Send(Request(3, contact->Ref, id));
    PlainTip(CTextManager::GetText(kTextRemovedBefore) + contact->Name + CTextManager::GetText(kTextRemovedAfter));
    // Removed without waiting for the server. If command 3 then arrives for this id,
    // OnContactRemoved finds no contact and shows no second tip.
    RemoveById(&contacts_, id);
    return 1;
}

// Drops the request but adds no contact; the new contact's record comes with command 5, handled by
// OnContactAdded.
std::int32_t CModule24Controller::AcceptRequest(std::int32_t index) {
    const CModule24Entry* request = GetRequestAt(index);
    if (!request) return 0;
    if (FindByName(request->Name)) {
        Tip(kTextAlreadyContact);
        return 0;
    }
    // The requester's own contact count, as it stood when the record was sent.
    if (request->ContactCount >= kMaxContacts) {
        Tip(kTextTheirContactsFull);
        return 0;
    }
    if (GetEntryCount() == kMaxContacts) {
        Tip(kTextContactsFull);
        return 0;
    }
    const std::int32_t id = request->Id;
    Send(Request(5, request->Ref, id));
    RemoveById(&requests_, id);
    // Must follow the removal. Cleared first with 5 requests, the saved baseline would stay 5
    // while 4 remain, and the next new request would give 0 + 5 - 5 = 0 unseen.
    ClearUnseen();
    return 1;
}

void CModule24Controller::RejectRequest(std::int32_t index) {
    const CModule24Entry* request = GetRequestAt(index);
    if (!request) return;
    // Kept apart because the request is destroyed by the removal below.
    const std::int32_t id = request->Id;
    Send(Request(6, request->Ref, id));
    RemoveById(&requests_, id);
    ClearUnseen();
    Tip(kTextRejected);
}

std::int32_t CModule24Controller::RequestAllCandidates() {
    if (candidates_.empty()) return 0;
    if (GetEntryCount() == kMaxContacts) {
        Tip(kTextCandidatesFull);
        return 0;
    }
    // One message without ids covers the whole list, which is then emptied locally. PassRateLimit
    // is not consulted here.
    Send(Request(12));
    Tip(kTextAllCandidatesAsked);
    ClearList(&candidates_);
    return 1;
}

void CModule24Controller::AcceptAllRequests() {
    if (requests_.empty()) return;
    if (GetEntryCount() == kMaxContacts) {
        Tip(kTextContactsFull);
        return;
    }
    Send(Request(14));
    Tip(kTextAllAccepted);
    // Keeps the requests whose sender's contact count equals kMaxContacts and drops the rest,
    // which are taken as accepted.
    std::erase_if(requests_, [](const auto& e) { return !e || e->ContactCount != kMaxContacts; });
    ClearUnseen();
}

void CModule24Controller::RejectAllRequests() {
    if (requests_.empty()) return;
    Send(Request(15));
    Tip(kTextAllRejected);
    // Emptied before ClearUnseen, so the saved baseline is 0 and the next request counts as
    // unseen.
    ClearList(&requests_);
    ClearUnseen();
}
