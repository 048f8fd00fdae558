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

[[maybe_unused]] const bool kModule3WindowHubRows[] = {
    CManagerHub::AddEmptySlotRow<CModule3Sub91Window, CManagerHub::ESlot::Module3Sub91Window>(
        CManagerHub::kModule3Sub91WindowRow, "name window"),
    CManagerHub::AddEmptySlotRow<CModule3SubWindow, CManagerHub::ESlot::Module3SubWindow>(
        kModule3SubWindowRow, "module 3 entry window"),
    CUiLayoutTable::BindToSlot<CModule3SubListWindow>(4, CManagerHub::ESlot::ItemGainWindow),
};

}  // namespace
