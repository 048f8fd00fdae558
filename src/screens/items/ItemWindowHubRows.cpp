// The item preview and collection windows: made with the hub, each on its own child object.

#include "core/CManagerHub.h"
#include "screens/items/CCollectionWindow.h"
#include "screens/items/CItemPreviewWindow.h"

namespace {

constexpr int kItemPreviewWindowRow = 276;
constexpr int kCollectionWindowRow = 278;

[[maybe_unused]] const bool kItemWindowHubRows[] = {
    CManagerHub::AddSlotRow<CItemPreviewWindow, CManagerHub::ESlot::ItemPreviewWindow>(
        kItemPreviewWindowRow, "item preview window"),
    CManagerHub::AddSlotRow<CCollectionWindow, CManagerHub::ESlot::CollectionWindow>(
        kCollectionWindowRow, "collection window"),
};

}  // namespace
