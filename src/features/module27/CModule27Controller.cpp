/*
 * Keeps the table 30 entries the server has listed and remembers for each account which of them
 * are used up. HandleIdList filters the ids against the tables, RebuildEntries turns them into
 * entries using the player's level and progress, and the window is refreshed afterwards. Building
 * an entry can change shared state: one with nothing remaining is passed to MarkDone, which adds
 * it to the done ids and saves them in the player preferences. A rebuild therefore loads the saved
 * ids first, builds next and orders the list last. The lists are created on first use, so code
 * reaches them through their getters.
 */
#include "features/module27/CModule27Controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable30.h"
#include "engine/objects/Errors.h"
#include "engine/platform/PlayerPrefs.h"
#include "net/CPacketReader.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/module27/CModule27Window.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CModule27Controller);

namespace {

// Bounds-checked access for the match rules: a negative or too large index throws with the index
// and the list size in the message.
template <class T>
const T& At(const std::vector<T>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw engine::IndexOutOfRangeError(fmt::format("module 27: index {} outside a list of {}", index, list.size()));
    return list[static_cast<std::size_t>(index)];
}

// The Require functions throw when something is missing, for work that makes no sense without the
// tables. FindTable30 is the counterpart for lookups that can answer with an empty entry.
CTableRegistry& RequireRegistry() {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) throw engine::NullReferenceError("module 27: no main controller");
    CTableRegistry* registry = mc->GetTableRegistry();
    if (!registry) throw engine::NullReferenceError("module 27: no table registry");
    return *registry;
}

const CDataTable30& RequireTable30() {
    const CDataTable30* table = RequireRegistry().GetLoader<CDataTable30>(30);
    if (!table) throw engine::NullReferenceError("module 27: no table 30");
    return *table;
}

// None when the main controller, its registry or table 30 is missing.
const CDataTable30* FindTable30() {
    CMainController* mc = AppGlobals::GetMainController();
    CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
    return registry ? registry->GetLoader<CDataTable30>(30) : nullptr;
}

bool Contains(const std::vector<std::uint16_t>& ids, std::uint16_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives the first of several entries with the same id, or null. The pointer goes into the given
// vector and is valid only while that vector stays unchanged.
const TModule27Entry* FirstWithId(const std::vector<TModule27Entry>& entries, std::uint16_t id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const TModule27Entry& e) { return e.Id == id; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

void CModule27Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module27Controller, this);
}

CModule27Controller* CModule27Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule27Controller() : nullptr;
}

// Created on first access, so callers never meet a null list. The same holds for the server ids
// and the done ids below.
std::vector<TModule27Entry>& CModule27Controller::GetEntries() {
    if (!entries_) entries_ = std::make_unique<std::vector<TModule27Entry>>();
    return *entries_;
}

std::vector<std::uint16_t>& CModule27Controller::GetServerIds() {
    if (!serverIds_) serverIds_ = std::make_unique<std::vector<std::uint16_t>>();
    return *serverIds_;
}

std::vector<std::uint16_t>& CModule27Controller::GetDoneIds() {
    if (!doneIds_) doneIds_ = std::make_unique<std::vector<std::uint16_t>>();
    return *doneIds_;
}

bool CModule27Controller::IsValidIndex(std::int32_t index) {
    return index >= 0 && index < GetEntryCount();
}

// Returns a copy, so changing it does not touch the list. An index outside the list gives an empty
// entry, whose Id of 0 marks it as none.
TModule27Entry CModule27Controller::GetEntryAt(std::int32_t index) {
    return IsValidIndex(index) ? GetEntries()[static_cast<std::size_t>(index)] : TModule27Entry{};
}

// ---- messages

void CModule27Controller::HandleIdList(CPacketReader& in) {
    const std::int32_t count = in.ReadInt32();
    std::vector<std::uint16_t>& ids = GetServerIds();
    ids.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        // The id is read before any check can skip it, so the reader stays in step with the
        // message even when the id is dropped.
        const std::uint16_t id = in.ReadUInt16();
        CMainController* mc = AppGlobals::GetMainController();
        if (!mc) throw engine::NullReferenceError("module 27: no main controller");
        CTableRegistry* registry = mc->GetTableRegistry();
        // As long as table 29 is not loaded no id is accepted, though the rest of the message is
        // still read.
        if (!registry || !registry->GetLoader<CDataTable29>(29)) continue;
        const CDataTable30Row* row = RequireTable30().GetRow(id);
        // Only ids with a table 30 row that carries the same id are kept. Repeated ids are not
        // filtered out and lead to repeated entries.
        if (row && row->Data().id == id) ids.push_back(id);
    }
    // With the list switched off the server ids are still stored, so a later rebuild can use them
    // without a new message.
    if (IsListEnabled()) RebuildEntries();
    else ClearEntries();
    RefreshWindow();
}

void CModule27Controller::HandleListEnabled(CPacketReader& in) { listEnabled_ = in.ReadByte(); }

void CModule27Controller::HandleValueNotice(CPacketReader& in) {
    const std::uint16_t value = in.ReadUInt16();
    CDataTable29* table29 = RequireRegistry().GetLoader<CDataTable29>(29);
    // The window is rebuilt only for a value that table 29 contains, and only while it is shown.
    if (!table29 || !table29->HasColumnValue(value)) return;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule27Window* window = hub->GetModule27Window(); window && window->IsShown()) window->Rebuild();
}

// ---- the entry list

void CModule27Controller::RebuildEntries() {
    const std::vector<std::uint16_t>& ids = GetServerIds();
    if (ids.empty()) return;
    // The pending id is dropped because every entry is about to be built afresh, leaving no single
    // one to refresh.
    pendingId_ = -1;
    // Has to run before the entries are built: it replaces the done ids with the saved ones, and
    // building adds newly finished ids on top. In the other order, loading would empty the list
    // after those additions.
    LoadDoneIds();
    std::vector<TModule27Entry>& entries = GetEntries();
    entries.clear();
    const CDataTable30& table = RequireTable30();
    // Entries are built into a separate list, so the done ids are complete before any entry is
    // placed. With server ids 5, 7, 9 and 7 done, the final order is 5, 9, 7.
    std::vector<TModule27Entry> built;
    built.reserve(ids.size());
    for (std::uint16_t id : ids)
        if (const CDataTable30Row* row = table.GetRow(id)) built.push_back(BuildEntry(*row));
    // Open entries in server order (an id sent twice repeats its first
    // entry), then the done ones in the order they were marked.
    const std::vector<std::uint16_t>& done = GetDoneIds();
    for (const TModule27Entry& e : built)
        if (!Contains(done, e.Id)) entries.push_back(*FirstWithId(built, e.Id));
    // Saved ids the server no longer lists find no built entry and are passed over. An id sent
    // twice appears once here, since the done ids are walked and not the built entries.
    for (std::uint16_t id : done)
        if (const TModule27Entry* e = FirstWithId(built, id)) entries.push_back(*e);
}

void CModule27Controller::RefreshWindow() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule27Window* window = hub->GetModule27Window()) window->RefreshRows();
}

void CModule27Controller::RebuildAndShow() {
    RebuildEntries();
    RefreshWindow();
}

// Computes one entry from its table row and the local player. It can also write: a finished entry
// is marked done and saved.
TModule27Entry CModule27Controller::BuildEntry(const CDataTable30Row& row) {
    TModule27Entry entry;
    const TDataTable30Row& data = row.Data();
    // A row with id 0 gives the empty entry, which callers recognise by its Id of 0.
    if (data.id == 0) return entry;
    entry.Id = data.id;
    entry.Text = data.text;
    entry.Value = data.value;
    const CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    // Without a player the level counts as 0, so any level requirement shows as locked.
    const std::uint8_t level = player ? player->GetLevel() : 0;
    // Holds the required level while the player is below it, else 0. A requirement of 30 gives 30
    // at level 29 and 0 at level 30.
    entry.LockedLevel = data.controllerByteA > level ? data.controllerByteA : 0;
    // Grades 1 to 3 are kept and any other value becomes 0.
    entry.Grade = data.controllerByteB >= 1 && data.controllerByteB <= 3 ? data.controllerByteB : 0;
    entry.Flag = data.controllerByteC != 0;
    // stateSlot 0 means the row has no progress counter, so the player's status is not asked and
    // progress stays 0.
    const std::int32_t progress = data.stateSlot != 0 && player ? player->GetStatusA(data.stateSlot) : 0;
    entry.Remaining = static_cast<std::int32_t>(data.limit) - progress;
    // A limit of 0 means unlimited, shown as -1, and never marks the entry done. With a limit of
    // 5, progress 3 leaves 2, and progress 5 leaves 0 and marks it.
    if (data.limit == 0) entry.Remaining = -1;
    else if (entry.Remaining == 0) MarkDone(entry.Id);
    return entry;
}

// Works without the tables: a missing table or row gives an empty entry instead of an exception. A
// successful build can mark the entry done, as in a full rebuild.
TModule27Entry CModule27Controller::BuildEntryById(std::uint16_t id) {
    const CDataTable30* table = FindTable30();
    const CDataTable30Row* row = table ? table->GetRow(id) : nullptr;
    return row ? BuildEntry(*row) : TModule27Entry{};
}

// Takes the id as a signed 32-bit number so that the pending id can be passed as it is: -1,
// meaning none, matches no entry and gives -1 back.
std::int32_t CModule27Controller::IndexOfEntry(std::int32_t id) {
    const std::vector<TModule27Entry>& entries = GetEntries();
    auto it = std::find_if(entries.begin(), entries.end(), MatchEntryIdWide(id));
    return it == entries.end() ? -1 : static_cast<std::int32_t>(it - entries.begin());
}

TModule27Entry CModule27Controller::FindEntryById(std::uint16_t id) {
    const std::vector<TModule27Entry>& entries = GetEntries();
    auto it = std::find_if(entries.begin(), entries.end(), MatchEntryId(id));
    return it == entries.end() ? TModule27Entry{} : *it;
}

TModule27Entry CModule27Controller::FindEntryByProgressPosition(std::uint8_t position) {
    // The rule used below throws when table 30 is missing, so that case is answered here with an
    // empty entry.
    if (!FindTable30()) return {};
    const std::vector<TModule27Entry>& entries = GetEntries();
    auto it = std::find_if(entries.begin(), entries.end(), MatchRowGroup(position));
    return it == entries.end() ? TModule27Entry{} : *it;
}

void CModule27Controller::MarkDoneByProgressPosition(std::uint8_t position) {
    const TModule27Entry entry = FindEntryByProgressPosition(position);
    // Id 0 means no entry uses this position. An id that is already done is not added or saved
    // again.
    if (entry.Id == 0 || Contains(GetDoneIds(), entry.Id)) return;
    GetDoneIds().push_back(entry.Id);
    SaveDoneIds();
}

void CModule27Controller::MarkDone(std::uint16_t id) {
    // Only ids in the current server list can become done. An entry built for any other id leaves
    // the saved list as it is.
    if (Contains(GetDoneIds(), id) || !Contains(GetServerIds(), id)) return;
    GetDoneIds().push_back(id);
    SaveDoneIds();
}

// Rebuilds the pending entry in place and passes it to the window without rebuilding the list. An
// entry that becomes done here keeps its position until the next RebuildEntries moves it behind
// the open ones. If the entry can't be found or built, the pending id stays set.
void CModule27Controller::RefreshPendingEntry() {
    const std::int32_t index = IndexOfEntry(pendingId_);
    if (index < 0) return;
    const TModule27Entry entry = BuildEntryById(static_cast<std::uint16_t>(pendingId_));
    if (entry.Id == 0) return;
    std::vector<TModule27Entry>& entries = GetEntries();
    entries[static_cast<std::size_t>(index)] = entry;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule27Window* window = hub->GetModule27Window()) window->ShowRowEntry(entries[static_cast<std::size_t>(index)]);
    pendingId_ = -1;
}

// ---- saved done ids

std::string CModule27Controller::DoneIdsKey() {
    const CPlayerInfo* player = CNetMsgHandlers::FindLocalSession();
    if (!player) throw engine::NullReferenceError("module 27: no local player record");
    std::string key;
    key.reserve(player->accountId.size() + kDoneIdsKey.size());
    // The account id in front of the fixed key keeps the done ids of several accounts on one
    // device apart.
    key.append(player->accountId).append(kDoneIdsKey);
    return key;
}

void CModule27Controller::LoadDoneIds() {
    std::vector<std::uint16_t>& done = GetDoneIds();
    done.clear();
    const std::string text = engine::PlayerPrefs::GetString(DoneIdsKey(), "");
    // The view points into text, which has to live until the loop has ended.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t cut = rest.find(kDoneIdSeparator);
        const std::string_view part = rest.substr(0, cut);
        std::uint16_t id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // A part counts only if all of it is a number from 1 to 65535. Empty parts, trailing
        // characters and larger numbers are skipped, and the remaining ids are still read.
        if (error == std::errc{} && end == part.data() + part.size() && id != 0) done.push_back(id);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
}

void CModule27Controller::SaveDoneIds() {
    std::string text;
    for (std::uint16_t id : GetDoneIds())
        if (id != 0) {
            text += std::to_string(id);
            // Each id is followed by a separator, the last one too. LoadDoneIds copes with that
            // because nothing is left to read after the final cut.
            text += kDoneIdSeparator;
        }
    // With no ids to write, the stored text is left as it was and not overwritten with an empty
    // one.
    if (text.empty()) return;
    engine::PlayerPrefs::SetString(DoneIdsKey(), text);
    engine::PlayerPrefs::Save();
}

// ---- match rules

CModule27Controller::TEntryRule CModule27Controller::MatchEntryAtIndex(const std::vector<TModule27Entry>* entries,
                                                                       std::int32_t index) {
    // The rule keeps the bare pointer and looks up the index at each call, so the list must
    // outlive the rule and an index that no longer fits throws.
    return [entries, index](const TModule27Entry& entry) {
        if (!entries) throw engine::NullReferenceError("module 27: no entry list to match against");
        return entry.Id == At(*entries, index).Id;
    };
}

CModule27Controller::TEntryRule CModule27Controller::MatchDoneIdAtIndex(CModule27Controller* controller,
                                                                        std::int32_t index) {
    // The rule holds a Ref, not a bare pointer, and reads the done id anew at each call, so it
    // follows later changes to the list and throws once the controller is gone.
    engine::Ref<CModule27Controller> ref(controller);
    return [ref, index](const TModule27Entry& entry) {
        CModule27Controller* c = ref.get();
        if (!c) throw engine::NullReferenceError("module 27: no controller to match against");
        return entry.Id == At(c->GetDoneIds(), index);
    };
}

CModule27Controller::TEntryRule CModule27Controller::MatchEntryId(std::uint16_t id) {
    // Id 0 marks an empty entry, so a search for 0 finds nothing instead of the first empty one.
    return [id](const TModule27Entry& entry) { return entry.Id != 0 && entry.Id == id; };
}

CModule27Controller::TEntryRule CModule27Controller::MatchEntryIdWide(std::int32_t value) {
    // The entry's id is widened and the searched value is not narrowed. Cut to 16 bits, -1 would
    // become 65535 and could match a real id.
    return [value](const TModule27Entry& entry) { return entry.Id != 0 && static_cast<std::int32_t>(entry.Id) == value; };
}

CModule27Controller::TSlotRule CModule27Controller::MatchSlotItemId(std::uint16_t itemId) {
    return [itemId](const CItemSlot* slot) { return slot && slot->GetItemId() == itemId; };
}

CModule27Controller::TEntryRule CModule27Controller::MatchRowGroup(std::uint8_t value) {
    return [value](const TModule27Entry& entry) {
        // The position isn't stored in the entry, so each test looks up its table 30 row again.
        // Rows with stateSlot 0 have no counter and never match, even when 0 is asked for.
        const CDataTable30Row* row = RequireTable30().GetRow(entry.Id);
        return row && row->Data().stateSlot != 0 && row->Data().stateSlot == value;
    };
}
