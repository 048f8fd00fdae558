// AppGlobals' design-table and text forwarders.

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"

// Forwards table and text lookups to their owners, answering no table while the registry does not
// exist.
CDataTable02* AppGlobals::GetTable02() { return CTableRegistry::Get() ? CTableRegistry::GetTable02() : nullptr; }

std::string AppGlobals::GetText(std::int32_t id) { return CTextManager::GetText(id); }
