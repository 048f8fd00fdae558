/*
 * Stores the rows of table 31 and finds them by id or by linked item. FillRows builds both maps
 * beside the rows, then runs the FilledRows callbacks. The mode of a linked item is not stored
 * here: GetLinkedItemMode reads it from the item table on each call, so FillModeLists gives useful
 * lists only once that table has its rows.
 */
#include "data/tables/CDataTable31.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable31, ENGINE_METHOD(ResetRows));

CDataTable31* CTableRegistry::GetTable31() { return GetTableAt<CDataTable31>(31); }

void CDataTable31::Awake() { SetTableName(kTableName); }

void CDataTable31::ResetIndex() {
    rowCount_ = 0;
    TBase::ResetIndex();
    idMap_.clear();
    linkMap_.clear();
}

bool CDataTable31::BeginLoad(int count) {
    // The reset comes first because it zeroes rowCount_; it also empties idMap_, where ids left
    // from an earlier load would count as repeats.
    ResetIndex();
    rowCount_ = count;
    return true;
}

void CDataTable31::FillRows(std::vector<TDataTable31Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        const TDataTable31Row& r = records[i];
        rows_[i + 1].SetData(r);
        if (!idMap_.emplace(r.id, static_cast<std::int32_t>(i + 1)).second)
            throw engine::ArgumentError(fmt::format("table 31 id {} is already present", r.id));
        // When several rows link the same item, the first one keeps the entry. 0 means no link and
        // is not entered.
        if (r.linkedItemId != 0) linkMap_.try_emplace(r.linkedItemId, r.id);
    }
    FilledRows().RunAll(*this);
}

CCallRows<void(const CDataTable31&)>& CDataTable31::FilledRows() {
    static CCallRows<void(const CDataTable31&)> rows;
    return rows;
}

const CDataTable31Row* CDataTable31::GetRow(std::uint16_t id) const {
    auto it = idMap_.find(id);
    if (it == idMap_.end()) return nullptr;
    return &engine::At(rows_, it->second, "table 31 rows");
}

bool CDataTable31::HasLinkedItem(std::uint16_t id) const {
    const CDataTable31Row* row = GetRow(id);
    return row && row->Data().linkedItemId != 0;
}

std::uint8_t CDataTable31::GetLinkedItemMode(std::uint16_t id) const {
    const CDataTable31Row* row = GetRow(id);
    // 0 also stands for a missing row, link, item table or item, so callers cannot tell these
    // apart.
    if (!row || row->Data().linkedItemId == 0) return 0;
    CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) return 0;
    const CItemRow* item = items->GetRow(row->Data().linkedItemId);
    return item ? item->Data().mode : 0;
}

std::uint16_t CDataTable31::FindIdByLinkedItem(std::uint16_t itemId) const {
    auto it = linkMap_.find(itemId);
    return it == linkMap_.end() ? 0 : it->second;
}

void CDataTable31::FillModeLists(TModeLists& lists) const {
    for (auto& list : lists) list.clear();
    for (std::uint16_t id = 1; id <= kModeListIds; ++id) {
        const std::uint8_t mode = GetLinkedItemMode(id);
        // Mode 1 goes to lists[0] and mode 3 to lists[2]; other modes are left out. Ids are
        // visited upwards, so each list is in ascending order.
        if (mode >= 1 && mode <= 3) lists[mode - 1u].push_back(id);
    }
}
