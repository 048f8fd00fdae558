#include "data/tables/CDataTable02.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable02, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable02* CTableRegistry::GetTable02() { return GetTableAt<CDataTable02>(2); }

CDataTable02::CDataTable02() : index_(kIndexSize, 0) {}

void CDataTable02::Awake() { SetTableName(kTableName); }

void CDataTable02::Clear() {
    for (CDataTable02Row& row : rows_) row = CDataTable02Row();
}

void CDataTable02::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable02::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::LoadIndexed<TDataTable02Row>(*this, rows_, index_);
    return loaded_;
}

const CDataTable02Row* CDataTable02::GetRow(std::uint16_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}
