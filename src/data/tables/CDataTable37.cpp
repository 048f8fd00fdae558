/*
 * Loads rows whose id list arrives as text, and tests use counts against a limit in the row.
 * FillRows turns each record into its stored form and points the index at it. GetRowOrDefault
 * resolves an id through that index, and IsWithinLimit combines the row found with the session's
 * player reads.
 */
#include "data/tables/CDataTable37.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CCommaList.h"
#include "data/CDesignTableReader.h"
#include "data/CSessionReads.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable37, ENGINE_METHOD(ResetIndex));

CDataTable37* CTableRegistry::GetTable37() { return GetTableAt<CDataTable37>(37); }

namespace {

// Returned by reference, so it needs static storage. Its limit of 0 makes IsWithinLimit true for
// an id without a row.
const CDataTable37Row kEmptyRow;

}  // namespace

CDataTable37::CDataTable37() : TBase(kIndexSize, "table 37 index") {}

void CDataTable37::Awake() { SetTableName(kTableName); }

void CDataTable37::FillRows(std::vector<TDataTable37Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        TDataTable37Row& t = records[i];
        TDataTable37Data d;
        d.id = t.id;
        CCommaList::ReadDistinctPositive(t.idList, d.idList);
        d.byte3 = t.byte3;
        d.word4 = t.word4;
        d.text5 = std::move(t.text5);
        d.flag = t.flag;
        d.int7 = t.int7;
        d.byte8 = t.byte8;
        d.limit = t.limit;
        d.kind = t.kind;
        d.byte11 = t.byte11;
        rows_[i + 1].SetData(std::move(d));
        // A repeated id overwrites the entry, so the later row is the one found.
        IndexEntry(t.id) = static_cast<std::uint16_t>(i + 1);
    }
}

const CDataTable37Row& CDataTable37::GetRowOrDefault(std::int32_t id) const {
    if (id < 1) return kEmptyRow;
    const std::uint16_t j = engine::At(index_, id, "table 37 id");
    if (j == 0 || j >= rows_.size()) return kEmptyRow;
    return rows_[j];
}

bool CDataTable37::IsWithinLimit(std::int32_t id, std::int32_t extra) const {
    const TDataTable37Data& row = GetRowOrDefault(id).Data();
    // Decided before the player is fetched, so a row without a limit needs no player record.
    if (row.limit == 0) return true;
    const CPlayerInfo& player = CSessionReads::Require("table 37 limit");
    // With limit 3 and extra 1, a count of 2 totals 3 and passes, while a count of 3 totals 4 and
    // fails.
    const auto total = static_cast<std::uint16_t>(extra + CSessionReads::Readers().kindCount(player, row.kind));
    return row.limit >= std::min<std::uint16_t>(total, 255);
}
