// The hub's access to the clip table the table registry keeps.

#include "battle/figures/CClipTable.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "engine/objects/GameObject.h"

CClipTable* CManagerHub::GetClipTable() {
    CTableRegistry* registry = CTableRegistry::Get();
    if (!registry || !registry->gameObject()) return nullptr;
    CClipTable* table = registry->GetComponent<CClipTable>();
    if (!table) {
        table = registry->gameObject()->AddComponent<CClipTable>();
        table->SetDefaultTableName();
    }
    // The table text comes with the table bundle; until a load succeeded
    // every use finds none, so until rows came every use tries again.
    if (!table->IsLoaded() || table->Count() == 0) table->Load();
    return table;
}
