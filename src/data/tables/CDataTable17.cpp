#include "data/tables/CDataTable17.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable17, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

CDataTable17* CTableRegistry::GetTable17() { return GetTableAt<CDataTable17>(17); }

CDataTable17::CDataTable17() : TBase(kIndexSize, "table 17 index") {}

void CDataTable17::Awake() { SetTableName(kTableName); }

std::uint16_t CDataTable17::OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const {
    CScreenLogger::LogException(this, e);
    return 0;
}

void CDataTable17::ClearRows() {
    try {
        for (CDataTable17Row& row : rows_) row = CDataTable17Row();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

