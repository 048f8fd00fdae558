#include "features/module3/CModule3Cmd69List.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable36.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "features/module37/CModule37Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "player/CPlayerInfo.h"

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

void CModule3Cmd69List::SetValue(std::int32_t itemId, std::int32_t value) { UseItemCount(itemId, value); }

void CModule3Cmd69List::UseItemCount(std::int32_t itemId, std::int32_t count) {
    const TModule3Cmd69Entry* entry = itemId != 0 ? FindByItemId(itemId) : nullptr;
    if (!entry || count == 0) return;
    useCount_ = static_cast<std::uint8_t>(count & 0xFF);
    try {
        UseSlot(entry->entryId);
    } catch (...) {
        useCount_ = 1;
        throw;
    }
    useCount_ = 1;
}

bool CModule3Cmd69List::IsHeldSlotValid() const noexcept { return heldSlot_ != 0 && heldSlot_ <= kMaxSlots; }

void CModule3Cmd69List::UseSlot(std::int32_t slot) {
    const TModule3Cmd69Entry* entry = FindEntry(slot);
    if (!entry) return;
    const CDataTable01Row* row = ItemRow(entry->itemId);
    if (!row) return;
    heldSlot_ = entry->entryId;
    const TDataTable01Row& item = row->Data();
    const auto player = [] {
        const CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) throw engine::NullReferenceError("module 3/69: no player record for the item use");
        return session;
    };
    const auto useOrRefuse = [this](bool allowed, std::int32_t refusalText) {
        if (allowed) {
            SendUse();
        } else if (CTipManager* tips = AppGlobals::GetMessageUI()) {
            tips->ShowPlainTip(CTextManager::GetText(refusalText));
        }
    };
    switch (item.category) {
        case 13: {
            const CMainController* mc = AppGlobals::GetMainController();
            const CModule37Controller* module37 = mc ? mc->GetModule37Controller() : nullptr;
            if (!module37 || (module37->GetMode() & 1) == 0) {
                if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTipById(kNoModule37Text);
                heldSlot_ = 0;
                return;
            }
            // joins: CModule37Window (SetFlag with 1)
            break;
        }
        case 1:
        case 3:
            if (IsHeldSlotValid()) useOrRefuse(player()->GetStat1() < player()->GetStat2(), kStat1FullText);
            break;
        case 2:
        case 4:
            if (IsHeldSlotValid()) useOrRefuse(player()->GetStat3() < player()->GetStat4(), kStat3FullText);
            break;
        case 7:
            if (IsHeldSlotValid()) useOrRefuse(player()->GetLevel() < kLevelLimit, kLevelFullText);
            break;
        case 18:
            if (IsHeldSlotValid())
                useOrRefuse(player()->GetStat1() < player()->GetStat2() || player()->GetStat3() < player()->GetStat4(),
                            kBothFullText);
            break;
        case 22:
            // joins: CPlayerInfo.GetInfoCounter (below CPlayerInfo.GetInfoCounterLimit, else tip text 100293);
            // until the counter is kept the server decides
            if (IsHeldSlotValid()) SendUse();
            break;
        case 10: {
            if (!IsHeldSlotValid()) break;
            const CDataTable36* table36 = CTableRegistry::GetTable36();
            const CDataTable36Row* link = table36 ? table36->GetRow(item.word4) : nullptr;
            if (!link) break;
            // joins: CModule3Sub69Window (Begin with the table 36 row, HeldSlot and UseCount; in mode 2
            // that window sends the request itself)
            if (link->Data().mode != kWindowMode) SendUse();
            break;
        }
        default:
            if (IsHeldSlotValid()) SendUse();
            break;
    }
    // joins: CWindowRegistry.Open (the row's window by its name, the module 29 window told the item id; the
    // windows of items 10009 and 21000) with the shown session information window closed
    heldSlot_ = 0;
}

void CModule3Cmd69List::SendUse() {
    if (!IsHeldSlotValid()) return;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3/69: no connection to send on");
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubUse),
                     static_cast<char>(heldSlot_), static_cast<char>(useCount_)});
    connection->SendPacketDefault(request_);
}
