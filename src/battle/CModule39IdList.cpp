#include "battle/CModule39IdList.h"

#include "core/CMainController.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable37.h"
#include "net/CPacketReader.h"

ENGINE_REGISTER(CModule39IdList);

void CModule39IdList::Awake() { CMainController::RegisterPart(CMainController::EPart::Module39IdList, this); }

void CModule39IdList::OnMessage(std::string_view message) {
    CPacketReader in(message);
    const std::int32_t count = in.ReadInt32();
    ids_.clear();
    // The count is not trusted for any allocation: each id is read (and
    // checked against what remains) one at a time.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint16_t id = in.ReadUInt16();
        if (id == 0) continue;
        // The main controller's registry and its table 37; none of them: dropped.
        const CDataTable37* table = CTableRegistry::GetTable37();
        if (!table) continue;
        if (table->GetRowOrDefault(id).Data().id == id) ids_.push_back(id);
    }
}
