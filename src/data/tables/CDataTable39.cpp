/*
 * Loads text keys with integer values into one hash map, emptied at the start of each load, and
 * looks values up by key.
 */
#include "data/tables/CDataTable39.h"

#include <vector>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable39, ENGINE_METHOD(Clear));

CDataTable39* CTableRegistry::GetTable39() { return GetTableAt<CDataTable39>(39); }

void CDataTable39::Awake() { SetTableName(kTableName); }

bool CDataTable39::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable39Row>(
        *this,
        [&](int /*count*/) {
            Clear();
            return true;
        },
        [&](std::vector<TDataTable39Row>& records, int /*count*/) {
            valuesByKey_.reserve(records.size());
            // The key is moved only when it is new, so a repeated key keeps its first value.
            for (TDataTable39Row& record : records) valuesByKey_.try_emplace(std::move(record.key), record.value);
        });
    return loaded_;
}

std::int32_t CDataTable39::GetValue(std::string_view key) const {
    auto it = valuesByKey_.find(key);
    // A stored 0 and a missing key look the same to the caller.
    return it == valuesByKey_.end() ? 0 : it->second;
}
