// The line-up window's row of the hub's creation order: the window on its
// own child of the hub, its root loaded from its prefab when it opens.

#include "core/CManagerHub.h"
#include "screens/inventory/CSlotListWindow.h"

namespace {

[[maybe_unused]] const bool kSlotListWindowRows[] = {
    CManagerHub::AddEmptySlotRow<CSlotListWindow, CManagerHub::ESlot::SlotListWindow>(
        CManagerHub::kSlotListWindowRow, "line-up window"),
};

}  // namespace
