/*
 * Gives static access to the localized texts by finding the registry's text table anew on each
 * call and passing the request on to it.
 */
#include "data/CTextManager.h"

#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextTable.h"

ENGINE_REGISTER(CTextManager);

namespace {
const std::string kEmpty;
}

CTextTable* CTextManager::GetTable() { return CTableRegistry::GetTableAt<CTextTable>(CTableRegistry::kTextTablePosition); }

// `caller` is handed on so that the table's warning names the code that asked, not this method.
// The result is a reference into the table or to the static empty text; copy it if it must outlast
// a reload.
const std::string& CTextManager::GetText(std::int32_t id, std::source_location caller) {
    if (CTextTable* table = GetTable()) return table->Lookup(id, caller);
    CScreenLogger::ConsoleError(kNoTableText);
    return kEmpty;
}

void CTextManager::SetSourceName(const engine::Object* object, std::string_view name) {
    if (!object) {
        CScreenLogger::ConsoleError(kNoObjectText);
        return;
    }
    if (CTextTable* table = GetTable()) table->SetSourceName(name);
}
