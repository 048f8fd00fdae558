// The item detail window's row of the hub's creation order: the window on
// its own child of the hub, its root loaded from its prefab when it opens.

#include "core/CManagerHub.h"
#include "screens/main/CItemDetailWindow.h"

namespace {

void AddItemDetailWindow(CManagerHub& hub) {
    if (hub.GetItemDetailWindow()) return;
    if (CItemDetailWindow* window = CManagerHub::CreateManagerObject<CItemDetailWindow>())
        hub.SetSlot(CManagerHub::ESlot::ItemDetailWindow, window);
}

[[maybe_unused]] const bool kItemDetailWindowRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kItemDetailWindowRow, "item detail window", &AddItemDetailWindow}),
};

}  // namespace
