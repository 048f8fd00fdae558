// The item preview and collection windows: made with the hub, each on its own child object.

#include "core/CManagerHub.h"
#include "screens/items/CCollectionWindow.h"
#include "screens/items/CItemPreviewWindow.h"

namespace {

constexpr int kItemPreviewWindowRow = 276;
constexpr int kCollectionWindowRow = 278;

void AddItemPreviewWindow(CManagerHub& hub) {
    if (CItemPreviewWindow* window = CManagerHub::CreateManagerObject<CItemPreviewWindow>())
        hub.SetSlot(CManagerHub::ESlot::ItemPreviewWindow, window);
}

void AddCollectionWindow(CManagerHub& hub) {
    if (CCollectionWindow* window = CManagerHub::CreateManagerObject<CCollectionWindow>())
        hub.SetSlot(CManagerHub::ESlot::CollectionWindow, window);
}

[[maybe_unused]] const bool kItemWindowHubRows[] = {
    CManagerHub::AddCreationRow({kItemPreviewWindowRow, "item preview window", &AddItemPreviewWindow}),
    CManagerHub::AddCreationRow({kCollectionWindowRow, "collection window", &AddCollectionWindow}),
};

}  // namespace
