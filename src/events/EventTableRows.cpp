// The event engine's part of the table registry's finished load: the UI
// manager re-reads its two event tables from the raw text tables.

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "events/CEventManager.h"

namespace {

void ReloadEventTables() {
    if (CEventManager* events = AppGlobals::GetUIManager()) {
        events->LoadEventTable();
        events->LoadBindingTable();
    }
}

constexpr int kEventTablesRow = 10;

[[maybe_unused]] const bool kRows[] = {
    CTableRegistry::FinishRows().Add({kEventTablesRow, "event tables", &ReloadEventTables}),
};

}  // namespace
