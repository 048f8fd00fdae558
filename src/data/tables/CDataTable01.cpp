#include "data/tables/CDataTable01.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable01, ENGINE_METHOD(ResetIndex));

CDataTable01* CTableRegistry::GetTable01() { return GetTableAt<CDataTable01>(1); }

CDataTable01::CDataTable01() : index_(kIndexSize, 0) {}

void CDataTable01::Awake() { SetTableName(kTableName); }

void CDataTable01::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable01::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::LoadIndexed<TDataTable01Row>(*this, rows_, index_);
    return loaded_;
}

const CDataTable01Row* CDataTable01::GetRow(std::uint16_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}

std::int32_t CDataTable01::GetUnitValue(std::uint16_t id) const {
    const CDataTable01Row* row = GetRow(id);
    return row ? row->Data().unitValue : 0;
}
