#include "data/tables/CDataTable38.h"

#include <fmt/format.h>

#include <vector>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable38);

CDataTable38* CTableRegistry::GetTable38() { return GetTableAt<CDataTable38>(38); }

void CDataTable38::Awake() { SetTableName(kTableName); }

bool CDataTable38::Load() {
    try {
        loaded_ = false;
        std::optional<std::string> text = CDesignTableReader::FetchText(GetTableName());
        if (!text || text->empty()) return false;
        mapA_.clear();
        mapB_.clear();
        const int count = CDesignTableReader::ReadCheckedCount(*text, GetTableName());
        std::vector<TDataTable38Row> records =
            CDesignTableReader::ReadRecords<TDataTable38Row>(*text, count == 1, GetTableName());
        for (const TDataTable38Row& r : records) {
            if (r.kind == 0) {
                if (!mapA_.try_emplace(r.a, r.b).second && AppGlobals::DebugFlag)
                    CScreenLogger::LogWarning(fmt::format("{}{}", kRepeatedAText, r.a));
            } else if (r.kind == 1) {
                if (!mapB_.try_emplace(r.b, r.a).second && AppGlobals::DebugFlag)
                    CScreenLogger::LogWarning(fmt::format("{}{}", kRepeatedBText, r.b));
            }
        }
        LogLoading();
        loaded_ = true;
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}

std::int32_t CDataTable38::LookupA(std::int32_t a) const {
    auto it = mapA_.find(a);
    return it == mapA_.end() ? -1 : it->second;
}

std::int32_t CDataTable38::LookupB(std::int32_t b) const {
    auto it = mapB_.find(b);
    return it == mapB_.end() ? -1 : it->second;
}
