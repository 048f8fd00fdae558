#include "data/tables/CDataTable19.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable19, ENGINE_METHOD(ResetIndex));

CDataTable19* CTableRegistry::GetTable19() { return GetTableAt<CDataTable19>(19); }

CDataTable19::CDataTable19() : index_(kIndexSize, 0) {}

void CDataTable19::Awake() { SetTableName(kTableName); }

void CDataTable19::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable19::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable19Row>(
        *this,
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable19Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable19Row());
            std::size_t n = 0;
            for (TDataTable19Row& r : records) {
                // Rows without an id take no row number.
                if (r.id == 0) continue;
                if (++n >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                index_[r.id] = static_cast<std::uint16_t>(n);
                rows_[n].SetData(TDataTable19Data{std::move(r.text),
                                                  r.id,
                                                  {0, r.first1, r.first2, r.first3, r.first4},
                                                  {0, r.second1, r.second2, r.second3, r.second4}});
            }
        });
    return loaded_;
}

const CDataTable19Row* CDataTable19::GetRow(std::uint16_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}
