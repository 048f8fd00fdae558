#include "features/module3/CModule3Cmd69List.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "net/CNetConnection.h"

ENGINE_REGISTER(CModule3Cmd69List);

namespace {

const CDataTable01Row* ItemRow(std::uint16_t itemId) {
    const CDataTable01* table = CTableRegistry::GetTable01();
    return table ? table->GetRow(itemId) : nullptr;
}

}  // namespace

void CModule3Cmd69List::Awake() { CMainController::RegisterPart(CMainController::EPart::Module3Cmd69List, this); }

const TModule3Cmd69Entry* CModule3Cmd69List::FindEntry(std::int32_t entryId) const {
    if (entryId == 0) return nullptr;
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.entryId == entryId) return &entry;
    return nullptr;
}

std::int32_t CModule3Cmd69List::GetCount(std::int32_t entryId) const {
    const TModule3Cmd69Entry* entry = FindEntry(entryId);
    return entry ? entry->count : 0;
}

const TModule3Cmd69Entry* CModule3Cmd69List::FindByItemId(std::int32_t itemId) const {
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.itemId == itemId) return &entry;
    return nullptr;
}

std::int32_t CModule3Cmd69List::SumCount(std::int32_t itemId) const {
    if (itemId == 0) return 0;
    std::int32_t sum = 0;
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.itemId == itemId) sum += entry.count;
    return sum;
}

std::int32_t CModule3Cmd69List::GetFirstKind20ItemId() const {
    for (const TModule3Cmd69Entry& entry : entries_)
        if (const CDataTable01Row* row = ItemRow(entry.itemId); row && row->Data().category == kKind20)
            return entry.itemId;
    return 0;
}

void CModule3Cmd69List::CopyEntries(std::vector<TModule3Cmd69Entry>& out) const {
    out.clear();
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.itemId != 0 && entry.count != 0) out.push_back(entry);
    const CDataTable29* table29 = CTableRegistry::GetTable29();
    if (!table29) return;
    for (std::uint16_t itemId : table29->GetListedIds()) {
        const bool owned = std::any_of(entries_.begin(), entries_.end(), [itemId](const TModule3Cmd69Entry& e) {
            return e.itemId == itemId && e.count != 0;
        });
        if (owned) continue;
        TModule3Cmd69Entry missing;
        missing.itemId = itemId;
        out.push_back(missing);
    }
}

void CModule3Cmd69List::UseEntry(std::int32_t entryId) {
    if (!FindEntry(entryId)) return;
    useRequests_.push_back(entryId);
    // joins: CModule3Cmd69List.UseEntry (by the item's kind: its dialogs, windows or sub-command 1)
    CScreenLogger::Log(fmt::format("module 3/69: the use of entry {} waits for the list's own handling", entryId));
}

void CModule3Cmd69List::SendRequest3(std::int32_t entryId) {
    const TModule3Cmd69Entry* entry = FindEntry(entryId);
    if (!entry || !ItemRow(entry->itemId)) return;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3/69: no connection to send on");
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubRequest3),
                     static_cast<char>(entry->entryId)});
    connection->SendPacketDefault(request_);
}

void CModule3Cmd69List::SetValue(std::int32_t itemId, std::int32_t mode) {
    if (!FindByItemId(itemId)) return;
    (void)mode;
    // joins: CModule3Cmd69List.SendUse (the use request of the slot holding the id)
}
