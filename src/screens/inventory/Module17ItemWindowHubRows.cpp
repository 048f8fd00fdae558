// The module 17 item window's and the item preview popup's rows of the hub's
// creation order: the window on its own child of the hub, its root loaded
// from its prefab when it opens; the popup on the hub's own object.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/items/CItemPreviewPopup.h"
#include "screens/module29/CModule29Window.h"
#include "services/CGameFormula.h"

namespace {

constexpr int kModule17ItemWindowRow = 140;
constexpr int kItemPreviewPopupRow = 141;

void AddItemPreviewPopup(CManagerHub& hub) {
    if (hub.GetItemPreviewPopup()) return;
    hub.SetSlot(CManagerHub::ESlot::ItemPreviewPopup, hub.gameObject()->AddComponent<CItemPreviewPopup>());
}

// The feed's price is taken at the module 29 window's item percentage.
std::uint8_t ItemValuePercent() {
    CManagerHub* hub = AppGlobals::GetHub();
    const CModule29Window* window = hub ? hub->GetModule29Window() : nullptr;
    return window ? window->GetItemValuePercent() : 0;
}

[[maybe_unused]] const bool kModule17ItemWindowRows[] = {
    CGameFormula::SetCostRateSource(&ItemValuePercent),
    CManagerHub::AddEmptySlotRow<CModule17ItemWindow, CManagerHub::ESlot::Module17ItemWindow>(
        kModule17ItemWindowRow, "module 17 item window"),
    CManagerHub::AddCreationRow({kItemPreviewPopupRow, "item preview popup", &AddItemPreviewPopup}),
};

}  // namespace

CItemPreviewPopup* AppGlobals::GetItemPreviewPopup() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetItemPreviewPopup() : nullptr;
}
