/*
 * Fills a table whose rows are reached through two indexes, the base's by key A and indexB_ by key
 * B, both holding row numbers that start at 1.
 */
#include "data/tables/CDataTable09.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable09, ENGINE_METHOD(ResetIndex));

CDataTable09* CTableRegistry::GetTable09() { return GetTableAt<CDataTable09>(9); }

CDataTable09::CDataTable09() : TBase(kIndexSize, "table 9 index"), indexB_(kIndexSize, 0) {}

void CDataTable09::Awake() { SetTableName(kTableName); }

void CDataTable09::ResetIndex() {
    TBase::ResetIndex();
    std::fill(indexB_.begin(), indexB_.end(), std::uint16_t{0});
}

void CDataTable09::FillRows(std::vector<TDataTable09Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        const auto n = static_cast<std::uint16_t>(i + 1);
        IndexEntry(records[i].keyA) = n;
        // A key B that occurs twice ends on the later row: records 0 and 4 sharing it leave 5
        // here.
        indexB_[records[i].keyB] = n;
        rows_[n].SetData(std::move(records[i]));
    }
}
