/*
 * Keeps a small text table by id that can be blanked in place or dropped outright; an id outside
 * the index is logged and answered with 0.
 */
#include "data/tables/CDataTable35.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable35, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable35* CTableRegistry::GetTable35() { return GetTableAt<CDataTable35>(35); }

CDataTable35::CDataTable35() : TBase(0, "table 35 id") {}

void CDataTable35::Awake() { SetTableName(kTableName); }

// Blanks the rows and zeroes the index without shrinking either, so GetRowArrayLength is
// unchanged, unlike after ResetIndex.
void CDataTable35::Clear() {
    for (CDataTable35Row& row : rows_) row = CDataTable35Row();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

void CDataTable35::ResetIndex() {
    rows_.clear();
    index_.clear();
}

std::uint16_t CDataTable35::OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const {
    CScreenLogger::LogException(this, e);
    return 0;
}
