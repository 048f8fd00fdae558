#include "data/tables/CDataTable05.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable05, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable05* CTableRegistry::GetTable05() { return GetTableAt<CDataTable05>(5); }

void CDataTable05::Awake() {
    SetTableName(kTableName);
    indexByKey_.clear();
}

void CDataTable05::Clear() {
    for (CDataTable05Row& row : rows_) row = CDataTable05Row();
    indexByKey_.clear();
}

void CDataTable05::ResetIndex() {
    rows_.clear();
    indexByKey_.clear();
}

bool CDataTable05::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable05Row>(
        *this,
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable05Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable05Row());
            indexByKey_.reserve(records.size());
            std::int32_t r = 0;
            for (TDataTable05Row& record : records) {
                if (indexByKey_.contains(record.key)) {
                    CScreenLogger::LogError(fmt::format("{}{}", kRepeatedKeyText, record.key));
                    continue;
                }
                ++r;
                if (static_cast<std::size_t>(r) >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                indexByKey_.emplace(record.key, r);
                rows_[static_cast<std::size_t>(r)].SetData(std::move(record));
            }
        });
    return loaded_;
}

std::int32_t CDataTable05::FindRowIndex(std::int32_t key) const {
    auto it = indexByKey_.find(key);
    return it == indexByKey_.end() ? 0 : it->second;
}

const CDataTable05Row* CDataTable05::GetRow(std::int32_t key) const {
    const std::int32_t j = FindRowIndex(key);
    if (j <= 0 || static_cast<std::size_t>(j) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(j)];
}
