#include "data/tables/CDataTable04.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable04, ENGINE_METHOD(ResetIndex));

CDataTable04* CTableRegistry::GetTable04() { return GetTableAt<CDataTable04>(4); }

CDataTable04::CDataTable04() : TBase(kIndexSize, "table 4 index") {}

void CDataTable04::Awake() { SetTableName(kTableName); }

void CDataTable04::FillRows(std::vector<TDataTable04Row>& records, int count) {
    FillById(records, count, [](const TDataTable04Row& r) {
        return TDataTable04Data{r.id, r.word2, r.byte3, r.int4, r.word5, r.word6, {0, r.word7, r.word8}};
    });
}
