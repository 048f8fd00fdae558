// The module 3 entry window's row of the hub's creation order (the window on
// its own child of the hub, its root loaded from its prefab when it opens),
// and the layout table's binding of the item gain popup to the hub.

#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "screens/module3/CModule3SubWindow.h"

namespace {

constexpr int kModule3SubWindowRow = 94;

void AddModule3SubWindow(CManagerHub& hub) {
    if (hub.GetModule3SubWindow()) return;
    if (CModule3SubWindow* window = CManagerHub::CreateManagerObject<CModule3SubWindow>())
        hub.SetSlot(CManagerHub::ESlot::Module3SubWindow, window);
}

[[maybe_unused]] const bool kModule3WindowHubRows[] = {
    CManagerHub::AddCreationRow({kModule3SubWindowRow, "module 3 entry window", &AddModule3SubWindow}),
    CUiLayoutTable::BindToSlot<CModule3SubListWindow>(4, CManagerHub::ESlot::ItemGainWindow),
};

}  // namespace
