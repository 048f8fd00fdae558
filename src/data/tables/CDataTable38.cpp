/*
 * Files number pairs into two one-way maps by the kind of each row and answers lookups from either
 * side. The maps are separate, so a pair filed under one kind isn't found through the other
 * lookup.
 */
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
    // If the call below leaves by an exception, IsLoaded then reports false and not the earlier
    // result.
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable38Row>(
        *this,
        [&](int /*count*/) {
            mapA_.clear();
            mapB_.clear();
            return true;
        },
        [&](std::vector<TDataTable38Row>& records, int /*count*/) {
            for (const TDataTable38Row& r : records) {
                if (r.kind == 0) {
                    // Rows (a 5, b 7) and (a 5, b 9) keep 5 to 7; the second only logs a warning,
                    // and only with DebugFlag set.
                    if (!mapA_.try_emplace(r.a, r.b).second && AppGlobals::DebugFlag)
                        CScreenLogger::LogWarning(fmt::format("{}{}", kRepeatedAText, r.a));
                } else if (r.kind == 1) {
                    // Here b is the key: a row with a 7 and b 5 makes LookupB(5) give 7.
                    if (!mapB_.try_emplace(r.b, r.a).second && AppGlobals::DebugFlag)
                        CScreenLogger::LogWarning(fmt::format("{}{}", kRepeatedBText, r.b));
                }
            }
        });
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
