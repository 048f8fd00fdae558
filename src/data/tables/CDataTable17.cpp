#include "data/tables/CDataTable17.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable17, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

CDataTable17* CTableRegistry::GetTable17() { return GetTableAt<CDataTable17>(17); }

CDataTable17::CDataTable17() : index_(kIndexSize, 0) {}

void CDataTable17::Awake() { SetTableName(kTableName); }

void CDataTable17::ClearRows() {
    try {
        for (CDataTable17Row& row : rows_) row = CDataTable17Row();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDataTable17::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable17::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::LoadIndexed<TDataTable17Row>(*this, rows_, index_);
    return loaded_;
}

std::uint16_t CDataTable17::FindRowIndex(std::int32_t id) const {
    try {
        return engine::At(index_, id, "table 17 index");
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return 0;
    }
}

const CDataTable17Row* CDataTable17::GetRow(std::int32_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}
