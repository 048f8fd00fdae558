#include "player/CUnlockTree.h"

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable07.h"
#include "events/CStateRefresher.h"
#include "feedback/CTipManager.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"

namespace {

// Group g's bit i names serial number 8 * (g - 1) + i + 1.
void ReadGroups(CPacketReader& reader, std::set<std::int32_t>& into) {
    const std::uint16_t count = reader.ReadUInt16Count(3);
    for (std::uint16_t n = 0; n < count; ++n) {
        const auto group = static_cast<std::int16_t>(reader.ReadUInt16());
        const std::uint8_t bits = reader.ReadByte();
        for (int i = 0; i < 8; ++i)
            if (bits & (1u << i)) into.insert(8 * (group - 1) + i + 1);
    }
}

void ShowLevelTip() {
    if (CTipManager* tips = AppGlobals::GetMessageUI())
        tips->ShowPlainTip(CTextManager::GetText(CUnlockTree::kLevelTextId));
}

}  // namespace

void CUnlockTree::OnModule7(std::string_view message) {
    if (message.size() < 2 || static_cast<std::uint8_t>(message[1]) != kCommandFullState) return;
    CPacketReader reader(message);
    std::set<std::int32_t> held;
    std::set<std::int32_t> marked;
    ReadGroups(reader, held);
    const std::uint8_t values = reader.ReadByteCount(3);
    for (std::uint8_t n = 0; n < values; ++n) {
        reader.ReadUInt16();
        reader.ReadByte();
        // The value pairs are the tree's own.
        // joins: CUnlockTree (SetValue)
    }
    ReadGroups(reader, marked);
    held_ = std::move(held);
    marked_ = std::move(marked);
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CStateRefresher* refresher = hub->GetStateRefresher()) refresher->SetUnlocksReceived(true);
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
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
