/*
 * Writes the line that reports a loaded table.
 */
#include "data/CTableLoader.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"

ENGINE_REGISTER(CTableLoader);

void CTableLoader::LogLoading() const { LogLoaded(tableName_); }

void CTableLoader::LogLoaded(std::string_view tableName) {
    // Leaves before the line is built, so a switched-off log costs no string work.
    if (!AppGlobals::IsTableLogOn()) return;
    std::string line;
    line.append(kLoadedTextBefore).append(tableName).append(kLoadedTextAfter);
    CScreenLogger::Log(line);
}
