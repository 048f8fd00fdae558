/*
 * Sets up table 1 on the shared indexed-table base, which does the loading, and adds the unit
 * value lookup.
 */
#include "data/tables/CDataTable01.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable01, ENGINE_METHOD(ResetIndex));

CDataTable01* CTableRegistry::GetTable01() { return GetTableAt<CDataTable01>(1); }

CDataTable01::CDataTable01() : TBase(kIndexSize, "table 1 index") {}

void CDataTable01::Awake() { SetTableName(kTableName); }

std::int32_t CDataTable01::GetUnitValue(std::uint16_t id) const {
    const CDataTable01Row* row = GetRow(id);
    // An id without a row counts as 0.
    return row ? row->Data().unitValue : 0;
}
