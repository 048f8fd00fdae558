/*
 * Stores the records as rows numbered from 1 in text order, filing none of them in an id index.
 */
#include "data/tables/CDataTable11.h"

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable11, ENGINE_METHOD(ResetIndex));

CDataTable11* CTableRegistry::GetTable11() { return GetTableAt<CDataTable11>(11); }

void CDataTable11::Awake() { SetTableName(kTableName); }

void CDataTable11::ResetIndex() {
    TBase::ResetIndex();
    rowCount_ = 0;
}

bool CDataTable11::BeginLoad(int count) {
    ResetIndex();
    // Set after ResetIndex, which zeroes it. This is the count passed in, not a tally of the
    // records that FillRows stores.
    rowCount_ = count;
    return true;
}

void CDataTable11::FillRows(std::vector<TDataTable11Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        rows_[i + 1].SetData(std::move(records[i]));
    }
}
