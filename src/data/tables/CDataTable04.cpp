#include "data/tables/CDataTable04.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable04, ENGINE_METHOD(ResetIndex));

CDataTable04* CTableRegistry::GetTable04() { return GetTableAt<CDataTable04>(4); }

CDataTable04::CDataTable04() : index_(kIndexSize, 0) {}

void CDataTable04::Awake() { SetTableName(kTableName); }

void CDataTable04::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable04::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable04Row>(
        *this,
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable04Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable04Row());
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                const TDataTable04Row& r = records[i];
                rows_[i + 1].SetData(TDataTable04Data{r.id, r.word2, r.byte3, r.int4, r.word5, r.word6, {0, r.word7, r.word8}});
                index_[r.id] = static_cast<std::uint16_t>(i + 1);
            }
        });
    return loaded_;
}

const CDataTable04Row* CDataTable04::GetRow(std::uint16_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}
