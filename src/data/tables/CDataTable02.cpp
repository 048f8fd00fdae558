/*
 * Ties table 2 to its registry slot, text name and full-size id index.
 */
#include "data/tables/CDataTable02.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable02, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable02* CTableRegistry::GetTable02() { return GetTableAt<CDataTable02>(2); }

CDataTable02::CDataTable02() : TBase(kIndexSize, "table 2 index") {}

void CDataTable02::Awake() { SetTableName(kTableName); }

// Blanks the rows but keeps their number and the index, unlike ResetIndex.
void CDataTable02::Clear() {
    for (CDataTable02Row& row : rows_) row = CDataTable02Row();
}

