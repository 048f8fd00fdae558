#include "data/tables/CDataTable19.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable19, ENGINE_METHOD(ResetIndex));

CDataTable19* CTableRegistry::GetTable19() { return GetTableAt<CDataTable19>(19); }

CDataTable19::CDataTable19() : TBase(kIndexSize, "table 19 index") {}

void CDataTable19::Awake() { SetTableName(kTableName); }

void CDataTable19::FillRows(std::vector<TDataTable19Row>& records, int count) {
    PrepareRows(count);
    std::size_t n = 0;
    for (TDataTable19Row& r : records) {
        // Rows without an id take no row number.
        if (r.id == 0) continue;
        if (++n >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        IndexEntry(r.id) = static_cast<std::uint16_t>(n);
        rows_[n].SetData(TDataTable19Data{std::move(r.text),
                                          r.id,
                                          {0, r.first1, r.first2, r.first3, r.first4},
                                          {0, r.second1, r.second2, r.second3, r.second4}});
    }
}
