// The module 3 windows' rows of the hub's creation order (the name window and
// the entry window, each on its own child of the hub, its root loaded from
// its prefab when it opens), and the layout table's binding of the item gain
// popup to the hub.

#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "screens/module3/CModule3Sub91Window.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "screens/module3/CModule3SubWindow.h"

namespace {

constexpr int kModule3SubWindowRow = 94;

void AddModule3SubWindow(CManagerHub& hub) {
    if (hub.GetModule3SubWindow()) return;
    if (CModule3SubWindow* window = CManagerHub::CreateManagerObject<CModule3SubWindow>())
        hub.SetSlot(CManagerHub::ESlot::Module3SubWindow, window);
}

void AddModule3Sub91Window(CManagerHub& hub) {
    if (hub.GetModule3Sub91Window()) return;
    if (CModule3Sub91Window* window = CManagerHub::CreateManagerObject<CModule3Sub91Window>())
        hub.SetSlot(CManagerHub::ESlot::Module3Sub91Window, window);
}

[[maybe_unused]] const bool kModule3WindowHubRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule3Sub91WindowRow, "name window", &AddModule3Sub91Window}),
    CManagerHub::AddCreationRow({kModule3SubWindowRow, "module 3 entry window", &AddModule3SubWindow}),
    CUiLayoutTable::BindToSlot<CModule3SubListWindow>(4, CManagerHub::ESlot::ItemGainWindow),
};

}  // namespace
