#include "data/tables/CDataTable11.h"

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable11, ENGINE_METHOD(ResetIndex));

CDataTable11* CTableRegistry::GetTable11() { return GetTableAt<CDataTable11>(11); }

void CDataTable11::Awake() { SetTableName(kTableName); }

void CDataTable11::ResetIndex() {
    rows_.clear();
    rowCount_ = 0;
}

bool CDataTable11::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable11Row>(
        *this,
        [&](int count) {
            ResetIndex();
            rowCount_ = count;
            return true;
        },
        [&](std::vector<TDataTable11Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable11Row());
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                rows_[i + 1].SetData(std::move(records[i]));
            }
        });
    return loaded_;
}
