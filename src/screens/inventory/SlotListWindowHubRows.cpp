// The line-up window's row of the hub's creation order: the window on its
// own child of the hub, its root loaded from its prefab when it opens.

#include "core/CManagerHub.h"
#include "screens/inventory/CSlotListWindow.h"

namespace {

void AddSlotListWindow(CManagerHub& hub) {
    if (hub.GetSlotListWindow()) return;
    if (CSlotListWindow* window = CManagerHub::CreateManagerObject<CSlotListWindow>())
        hub.SetSlot(CManagerHub::ESlot::SlotListWindow, window);
}

[[maybe_unused]] const bool kSlotListWindowRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kSlotListWindowRow, "line-up window", &AddSlotListWindow}),
};

}  // namespace
