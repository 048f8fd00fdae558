// The module 17 item window's and the item preview popup's rows of the hub's
// creation order: the window on its own child of the hub, its root loaded
// from its prefab when it opens; the popup on the hub's own object.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/items/CItemPreviewPopup.h"

namespace {

constexpr int kModule17ItemWindowRow = 140;
constexpr int kItemPreviewPopupRow = 141;

void AddModule17ItemWindow(CManagerHub& hub) {
    if (hub.GetModule17ItemWindow()) return;
    if (CModule17ItemWindow* window = CManagerHub::CreateManagerObject<CModule17ItemWindow>())
        hub.SetSlot(CManagerHub::ESlot::Module17ItemWindow, window);
}

void AddItemPreviewPopup(CManagerHub& hub) {
    if (hub.GetItemPreviewPopup()) return;
    hub.SetSlot(CManagerHub::ESlot::ItemPreviewPopup, hub.gameObject()->AddComponent<CItemPreviewPopup>());
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({kModule17ItemWindowRow, "module 17 item window", &AddModule17ItemWindow}),
    CManagerHub::AddCreationRow({kItemPreviewPopupRow, "item preview popup", &AddItemPreviewPopup}),
};

}  // namespace

CItemPreviewPopup* AppGlobals::GetItemPreviewPopup() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetItemPreviewPopup() : nullptr;
}
