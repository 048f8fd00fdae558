// AppGlobals' design-table forwarders.

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"

CDataTable02* AppGlobals::GetTable02() { return CTableRegistry::Get() ? CTableRegistry::GetTable02() : nullptr; }
