/*
 * Fetches a table's whole text by name and keeps it, logging a missing name or text as a failed
 * load.
 */
#include "data/CRawTextTable.h"

#include <optional>

#include "core/CScreenLogger.h"
#include "data/CTableLoader.h"
#include "data/CTableRegistry.h"

ENGINE_REGISTER(CRawTextTable);

bool CRawTextTable::Load() {
    try {
        loaded_ = false;
        if (tableName_.empty()) {
            CScreenLogger::Log(kNoNameText);
            return false;
        }
        std::optional<std::string> text = CTableRegistry::Require().FetchTableText(tableName_);
        if (!text || text->empty()) {
            CScreenLogger::Log(std::string(kMissingTextBefore) + tableName_ + std::string(kMissingTextAfter));
            return false;
        }
        // Replaced only once a non-empty text has arrived, so a missing one leaves the earlier
        // text readable while IsLoaded answers false.
        text_ = std::move(*text);
        loaded_ = true;
        CTableLoader::LogLoaded(tableName_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}
