/*
 * Splits table 40 by comparing each row's code with the player's progress value. RebuildLists
 * finds the current row from that value, follows its key into table 21 and from there to the
 * module 19 entry, whose completion can open one step more. The lists hold copies of the rows as
 * they were at the last rebuild, so a change in progress shows only after another call. Reset
 * empties the lists and drops the linked object but keeps the table.
 */
#include "features/module10/CTable40ProgressLists.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "engine/objects/Errors.h"
#include "features/module19/CModule19Controller.h"
#include "player/CPlayerInfo.h"

ENGINE_REGISTER(CTable40ProgressLists, ENGINE_METHOD(RebuildLists), ENGINE_METHOD(ShowHook1),
                ENGINE_METHOD(ShowHook2));

void CTable40ProgressLists::Awake() { CMainController::RegisterPart(CMainController::EPart::Table40Lists, this); }

CDataTable40* CTable40ProgressLists::GetTable() {
    // The registry is asked only while no table is held, so one given through SetTable takes
    // precedence.
    if (!table_) table_ = CTableRegistry::GetTable40();
    return table_.get();
}

void CTable40ProgressLists::Reset() {
    linkedObject_ = nullptr;
    unreachedRows_.clear();
    reachedRows_.clear();
}

void CTable40ProgressLists::AddUnreached(const CDataTable40Row& row) {
    // The kind filter applies to rows still ahead only; reached rows are listed whatever their
    // kind.
    if (row.Data().pointFlag == kListedKind) unreachedRows_.push_back(row);
}

void CTable40ProgressLists::RebuildLists() {
    // Emptied before the checks, so an unknown progress code or a failed lookup leaves both lists
    // empty and not stale.
    unreachedRows_.clear();
    reachedRows_.clear();
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("table 40 lists: no logged-in player");
    const std::uint16_t v = player->GetProgressPoint();
    CDataTable40* table = GetTable();
    if (!table) throw engine::NullReferenceError("table 40 lists: no table 40");
    const CDataTable40Row* current = table->GetRowByKeyB(v == 0 ? kFirstCode : v);
    if (!current) return;

    CDataTable21* table21 = CTableRegistry::GetTable21();
    if (!table21) throw engine::NullReferenceError("table 40 lists: no table 21");
    const std::int32_t currentId = current->Data().key;
    const CDataTable21Row* currentRow21 = table21->FindRowByKey(currentId);
    if (!currentRow21) throw engine::NullReferenceError("table 40 lists: no table 21 row for the current entry");
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) throw engine::NullReferenceError("table 40 lists: no hub");
    const CModule19Controller* controller = hub->GetModule19Controller();
    if (!controller) throw engine::NullReferenceError("table 40 lists: no module 19 controller");
    // No entry for the current key is not an error; it counts as not complete.
    const TModule19Entry* currentEntry = nullptr;
    if (const CModule19Controller::TEntryMap* entries = controller->FindEntry(currentRow21->Data().group)) {
        const auto it = entries->find(currentId);
        if (it != entries->end()) currentEntry = &it->second;
    }
    const bool currentComplete = currentEntry && currentEntry->Progress == TModule19Entry::kComplete;

    // Slot 0 is not read. Empty slots and rows without a table 21 row go into neither list.
    for (std::int32_t i = 1; i < table->GetRowSlotCount(); ++i) {
        const CDataTable40Row* row = table->GetRowAt(i);
        if (!row) continue;
        const CDataTable21Row* row21 = table21->FindRowByKey(row->Data().key);
        if (!row21) continue;
        const std::uint16_t code = CDataTable40::MakeKey(row->Data());
        bool reached;
        // With a value of 0 only code 1001 is reached, even if its entry is complete. With 1003,
        // codes up to 1003 are reached, and a row coded 1004 joins them only if the current entry
        // is complete and its table 21 secondKey is the current key.
        if (v == 0) reached = code == kFirstCode;
        // The row that follows a completed current entry opens.
        else reached = v >= code || (currentComplete && row21->Data().secondKey == currentId);
        if (reached) reachedRows_.push_back(*row);
        else AddUnreached(*row);
    }
}
