#include "data/tables/CDataTable35.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable35, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable35* CTableRegistry::GetTable35() { return GetTableAt<CDataTable35>(35); }

void CDataTable35::Awake() { SetTableName(kTableName); }

void CDataTable35::Clear() {
    for (CDataTable35Row& row : rows_) row = CDataTable35Row();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

void CDataTable35::ResetIndex() {
    rows_.clear();
    index_.clear();
}

bool CDataTable35::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable35Row>(
        *this,
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable35Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable35Row());
            index_.assign(static_cast<std::size_t>(count) + 1, 0);
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                const auto j = static_cast<std::uint16_t>(i + 1);
                engine::At(index_, records[i].id, "table 35 id") = j;
                rows_[j].SetData(std::move(records[i]));
            }
        });
    return loaded_;
}

std::uint16_t CDataTable35::FindRowIndex(std::int32_t id) const {
    try {
        return engine::At(index_, id, "table 35 id");
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return 0;
    }
}

const CDataTable35Row* CDataTable35::GetRow(std::int32_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}
