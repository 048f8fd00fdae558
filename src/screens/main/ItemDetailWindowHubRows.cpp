// The item detail window's row of the hub's creation order: the window on
// its own child of the hub, its root loaded from its prefab when it opens.

#include "core/CManagerHub.h"
#include "screens/main/CItemDetailWindow.h"

namespace {

[[maybe_unused]] const bool kItemDetailWindowRows[] = {
    CManagerHub::AddEmptySlotRow<CItemDetailWindow, CManagerHub::ESlot::ItemDetailWindow>(
        CManagerHub::kItemDetailWindowRow, "item detail window"),
};

}  // namespace
