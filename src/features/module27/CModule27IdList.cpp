/*
 * Reads the server's list of ids, keeps those that table 29 knows, and then has a window that
 * already has a root rebuild itself. Each message replaces the previous list whole, so a count of
 * zero leaves it empty.
 */
#include "features/module27/CModule27IdList.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable29.h"
#include "net/CPacketReader.h"
#include "screens/module27/CModule27Window.h"

ENGINE_REGISTER(CModule27IdList);

void CModule27IdList::Awake() { CMainController::RegisterPart(CMainController::EPart::Module27IdList, this); }

void CModule27IdList::OnIdList(std::string_view message) {
    CPacketReader reader(message);
    const std::int32_t count = reader.ReadInt32();
    if (count > 0) reader.RequireRemaining(count, 2);
    CDataTable29* table = CTableRegistry::GetTable29();
    if (table) table->CheckRowCount(count);
    ids_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint16_t id = reader.ReadUInt16();
        if (id == 0 || !AppGlobals::GetMainController() || !table) continue;
        // The look-up can answer with a default row, so an id is kept only when the row returned
        // carries that same id.
        if (table->GetRowOrDefault(id).Data().id == id) ids_.push_back(id);
    }
    CManagerHub* hub = AppGlobals::GetHub();
    CModule27Window* window = hub ? hub->GetModule27Window() : nullptr;
    if (window && window->GetRoot()) window->Rebuild();
}
