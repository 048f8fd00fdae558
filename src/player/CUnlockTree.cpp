#include "player/CUnlockTree.h"

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable07.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"

namespace {

void ShowLevelTip() {
    if (CTipManager* tips = AppGlobals::GetMessageUI())
        tips->ShowPlainTip(CTextManager::GetText(CUnlockTree::kLevelTextId));
}

}  // namespace

std::int32_t CUnlockTree::GetEntryState(std::int32_t id) const {
    const auto found = entries_.find(static_cast<std::uint32_t>(id));
    if (found == entries_.end()) return 0;
    return found->second.unlocked ? 2 : 1;
}

bool CUnlockTree::IsMarked(std::int32_t id) const {
    const auto found = marks_.find(static_cast<std::uint32_t>(id));
    return found != marks_.end() && found->second;
}

bool CUnlockTree::HasPrerequisites(std::int32_t id) const {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return false;
    const CDataTable07Row* row = table->GetRow(id);
    if (!row) return true;
    for (std::int32_t prerequisite :
         {row->Data().prerequisite1, row->Data().prerequisite2, row->Data().prerequisite3}) {
        if (prerequisite == 0) continue;
        if (GetEntryState(prerequisite) != 2) return false;
    }
    return true;
}

bool CUnlockTree::IsRowOpen(std::int32_t id) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    return table && table->IsOpen(id);
}

bool CUnlockTree::CheckLevel(std::uint8_t level, std::int32_t id, bool showMessage) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return false;
    if (table->GetRequiredLevel(id) <= level) return true;
    if (showMessage) ShowLevelTip();
    return false;
}

bool CUnlockTree::CanUnlock(std::uint8_t level, std::uint8_t valueA, std::uint8_t valueB, std::int32_t id,
                            bool showMessage) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(id) : nullptr;
    if (!row) return false;
    const TDataTable07Row& data = row->Data();
    if (data.requiredLevel > level) {
        if (showMessage) ShowLevelTip();
        return false;
    }
    const CPlayerInfo* player = AppGlobals::GetSession();
    const bool marked = player && player->GetUnlockTree().IsMarked(id);
    if (!marked && valueB < data.thresholdB) return false;
    if (valueA >= data.thresholdA) return true;
    // With the message the module 3 command 103 window opens for the row.
    // joins: CModule3Cmd103Window
    return false;
}
