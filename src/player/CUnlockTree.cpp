#include "player/CUnlockTree.h"

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "events/CStateRefresher.h"
#include "net/CPacketReader.h"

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
