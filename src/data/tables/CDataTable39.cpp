#include "data/tables/CDataTable39.h"

#include <vector>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable39, ENGINE_METHOD(Clear));

CDataTable39* CTableRegistry::GetTable39() { return GetTableAt<CDataTable39>(39); }

void CDataTable39::Awake() { SetTableName(kTableName); }

bool CDataTable39::Load() {
    try {
        loaded_ = false;
        std::optional<std::string> text = CDesignTableReader::FetchText(GetTableName());
        if (!text || text->empty()) return false;
        Clear();
        const int count = CDesignTableReader::ReadCheckedCount(*text, GetTableName());
        std::vector<TDataTable39Row> records =
            CDesignTableReader::ReadRecords<TDataTable39Row>(*text, count == 1, GetTableName());
        valuesByKey_.reserve(records.size());
        for (TDataTable39Row& record : records) valuesByKey_.try_emplace(std::move(record.key), record.value);
        LogLoading();
        loaded_ = true;
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}

std::int32_t CDataTable39::GetValue(std::string_view key) const {
    auto it = valuesByKey_.find(key);
    return it == valuesByKey_.end() ? 0 : it->second;
}
