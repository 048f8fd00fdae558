// The item preview window: made with the hub on its own child object.

#include "core/CManagerHub.h"
#include "screens/items/CItemPreviewWindow.h"

namespace {

constexpr int kItemPreviewWindowRow = 276;

void AddItemPreviewWindow(CManagerHub& hub) {
    if (CItemPreviewWindow* window = CManagerHub::CreateManagerObject<CItemPreviewWindow>())
        hub.SetSlot(CManagerHub::ESlot::ItemPreviewWindow, window);
}

[[maybe_unused]] const bool kItemWindowHubRows[] = {
    CManagerHub::AddCreationRow({kItemPreviewWindowRow, "item preview window", &AddItemPreviewWindow}),
};

}  // namespace
