/*
 * Converts table 3's text records into rows with fixed lists, and answers which entry a row
 * selects and how an item slot matches a row. Convert builds each row during the load, with list
 * entries from position 1 and position 0 left 0. The slot match compares those entries with the
 * slot's item through the item table.
 */
#include "data/tables/CDataTable03.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CCommaList.h"
#include "data/CDesignTableReader.h"
#include "data/CSessionReads.h"
#include "data/TItemSlot.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable03, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable03* CTableRegistry::GetTable03() { return GetTableAt<CDataTable03>(3); }

namespace {

bool AnySet(const std::array<std::int32_t, 11>& list) {
    return std::any_of(list.begin(), list.end(), [](std::int32_t v) { return v != 0; });
}

// True when an entry of the list names the slot's item or an item of its
// group; entries that name no item are reported and passed over.
bool MatchList(const CItemTable* items, const std::array<std::int32_t, 11>& list, const TItemRow& slotItem,
               std::string_view missingText) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::int32_t entry = list[k];
        if (entry == 0) continue;
        const CItemRow* row = items->GetRow(static_cast<std::uint16_t>(entry & 0xFFFF));
        if (!row) {
            CScreenLogger::LogWarning(
                fmt::format("{}{}{}{}", missingText, k, CDataTable03Row::kMissingItemTextMiddle, entry));
            continue;
        }
        // Group 0 means no group; without the test, two ungrouped items would match each other.
        if (row->Data().id == slotItem.id || (row->Data().group != 0 && row->Data().group == slotItem.group))
            return true;
    }
    return false;
}

}  // namespace

// Selectors 1 to 5 pick from listA and higher ones from listB, wrapping every five: 7 gives (7 -
// 1) % 5 + 1 = 2, and 11 gives position 1 again. Below 1 nothing is selected.
std::uint16_t TDataTable03Row::GetSelectedEntry() const noexcept {
    const std::int32_t k = selector;
    if (k < 1) return 0;
    if (k <= 5) return static_cast<std::uint16_t>(listA[static_cast<std::size_t>(k)] & 0xFFFF);
    return static_cast<std::uint16_t>(listB[static_cast<std::size_t>((k - 1) % 5 + 1)] & 0xFFFF);
}

bool CDataTable03Row::HasItemsC() const noexcept { return AnySet(data_.itemsC); }
bool CDataTable03Row::HasItemsD() const noexcept { return AnySet(data_.itemsD); }

// The value comes in and is changed in place. With 5 and a RefId of 2 it becomes 8; a hit in
// itemsC makes it 0, a hit in itemsD makes it the player's stat4 plus 1, and no hit leaves 8. An
// item without a row leaves the 5.
void CDataTable03Row::MatchSlotItem(const TItemSlot& slot, std::int32_t& value) const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* slotRow = items ? items->GetRow(slot.ItemId) : nullptr;
    if (!slotRow) return;
    if (slot.RefId >= 1) value += 3;
    // Checked first, so an item in both lists ends at 0.
    if (MatchList(items, data_.itemsC, slotRow->Data(), kMissingItemTextC)) {
        value = 0;
        return;
    }
    if (MatchList(items, data_.itemsD, slotRow->Data(), kMissingItemTextD)) {
        const CPlayerInfo& player = CSessionReads::Require("table 3 slot match");
        value = static_cast<std::int32_t>(CSessionReads::Readers().stat4(player)) + 1;
    }
}

CDataTable03::CDataTable03() : TBase(kIndexSize, "table 3 index") {}

void CDataTable03::Awake() { SetTableName(kTableName); }

// Overridden because the text record holds its lists in another form than the row.
void CDataTable03::FillRows(std::vector<TDataTable03TextRow>& records, int count) {
    FillById(records, count, [](const TDataTable03TextRow& r) { return Convert(r); });
}

void CDataTable03::Clear() {
    for (CDataTable03Row& row : rows_) row = CDataTable03Row();
}

void CDataTable03::ReadItemList(std::string_view text, std::array<std::int32_t, 11>& slots) {
    slots.fill(0);
    std::size_t p = 0;
    CCommaList::ForEachPiece(text, [&](std::string_view piece) {
        if (p >= kItemListSize) return false;
        std::int32_t value = 0;
        // A piece that is no number keeps its place as 0: "5,x,7" fills positions 1 to 3 with 5, 0
        // and 7.
        slots[++p] = CTableText::ParseInteger(piece, value) ? value : 0;
        return true;
    });
}

TDataTable03Row CDataTable03::Convert(const TDataTable03TextRow& t) {
    TDataTable03Row row;
    row.id = t.id;
    row.int2 = t.int2;
    row.int3 = t.int3;
    row.selector = t.selector;
    row.int5 = t.int5;
    // The leading 0 lets selectors 1 to 5 index the list directly.
    row.listA = {0, t.listA1, t.listA2, t.listA3, t.listA4, t.listA5};
    row.listB = {0, t.listB1, t.listB2, t.listB3, t.listB4, t.listB5};
    row.int16 = t.int16;
    row.int18 = t.int18;
    ReadItemList(t.itemsC, row.itemsC);
    ReadItemList(t.itemsD, row.itemsD);
    row.int21 = t.int21;
    row.int22 = t.int22;
    return row;
}

bool CDataTable03::HasItems(std::uint16_t id) const {
    const CDataTable03Row* row = GetRow(id);
    return row && (row->HasItemsC() || row->HasItemsD());
}

// An unknown id or an empty slot leaves the value untouched.
void CDataTable03::MatchSlotItem(std::uint16_t id, const TItemSlot& slot, std::int32_t& value) const {
    const CDataTable03Row* row = GetRow(id);
    if (row && slot.ItemId != 0) row->MatchSlotItem(slot, value);
}
