/*
 * Turns the records of table 43 into rows that are looked up by pairA and kind. FillRows puts each
 * record one slot above its position and notes that slot in pairMap_, which FindRow reads; slot 0
 * stays a default row. The collectors scan the rows instead of the map and gather pairA values for
 * the caller.
 */
#include "data/tables/CDataTable43.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CSessionReads.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable43, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

namespace {

// The local player's unlock tree's state of the entry; 0 without a record.
std::int32_t LocalUnlockState(std::int32_t entry) {
    const CPlayerInfo* player = AppGlobals::GetSession();
    const auto reader = CSessionReads::Readers().unlockState;
    return player && reader ? reader(*player, entry) : 0;
}

}  // namespace

CDataTable43* CTableRegistry::GetTable43() { return GetTableAt<CDataTable43>(43); }

void CDataTable43::Awake() { SetTableName(kTableName); }

// The rows are blanked in place, so their number and the slots noted in pairMap_ do not change;
// ResetIndex is what empties the map.
void CDataTable43::ClearRows() {
    for (CDataTable43Row& row : rows_) row = CDataTable43Row();
}

void CDataTable43::ResetIndex() {
    TBase::ResetIndex();
    pairMap_.clear();
}

void CDataTable43::FillRows(std::vector<TDataTable43Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        const TDataTable43Row& r = records[i];
        // Record 0 with pairA 7 and kind 2 lands in slot 1 and is filed under {7, 2} as 1; a
        // second record with that pair throws.
        rows_[i + 1].SetData(r);
        if (!pairMap_.emplace(std::pair{static_cast<std::int32_t>(r.pairA), r.kind}, static_cast<std::uint16_t>(i + 1)).second)
            throw engine::ArgumentError(fmt::format("table 43 pair ({}, {}) is already present", r.pairA, r.kind));
    }
}

const CDataTable43Row* CDataTable43::FindRow(std::int32_t pairA, std::int32_t kind) const {
    if (rows_.empty()) return nullptr;
    auto it = pairMap_.find({pairA, kind});
    if (it == pairMap_.end()) return nullptr;
    return &engine::At(rows_, it->second, "table 43 rows");
}

void CDataTable43::CollectKindOne(std::vector<std::uint16_t>& list) const {
    // Without rows the caller's list is left as it was, not emptied.
    if (rows_.empty()) return;
    list.clear();
    for (const CDataTable43Row& row : rows_)
        if (row.Data().kind == 1) list.push_back(row.Data().pairA);
}

void CDataTable43::CollectUnlockedKindOne(std::vector<std::uint16_t>& list) const {
    for (const CDataTable43Row& row : rows_) {
        if (row.Data().kind != 1) continue;
        const auto entry = static_cast<std::uint16_t>(row.Data().unlockEntry);
        // State 2 counts as unlocked. Without a local player the state reads 0, so just the rows
        // with entry 0 are appended.
        if (entry == 0 || LocalUnlockState(entry) == 2) list.push_back(row.Data().pairA);
    }
}
