#include "data/tables/CDataTable43.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable43, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

CDataTable43* CTableRegistry::GetTable43() { return GetTableAt<CDataTable43>(43); }

void CDataTable43::Awake() { SetTableName(kTableName); }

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
    if (rows_.empty()) return;
    list.clear();
    for (const CDataTable43Row& row : rows_)
        if (row.Data().kind == 1) list.push_back(row.Data().pairA);
}

void CDataTable43::CollectUnlockedKindOne(std::vector<std::uint16_t>& list) const {
    for (const CDataTable43Row& row : rows_) {
        if (row.Data().kind != 1) continue;
        const auto entry = static_cast<std::uint16_t>(row.Data().unlockEntry);
        // Entries in state 2 (held and flagged) of the local player's unlock
        // tree pass here too once the unlock tree exists; until then only
        // rows that need no entry are unlocked.
        // joins: CUnlockTree
        if (entry == 0) list.push_back(row.Data().pairA);
    }
}
