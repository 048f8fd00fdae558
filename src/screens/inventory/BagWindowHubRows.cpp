// The bag window's row of the hub's creation order: the window on its own
// child of the hub, its root loaded from its prefab when it opens.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "player/CItemIconList.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/module12/CModule12Window.h"
#include "services/CCommonUtil.h"
#include "widgets/CAssetRequestList.h"

namespace {

void AddBagWindow(CManagerHub& hub) {
    if (hub.GetBagWindow()) return;
    if (CBagWindow* window = CManagerHub::CreateManagerObject<CBagWindow>())
        hub.SetSlot(CManagerHub::ESlot::BagWindow, window);
    // The cells' item widgets are copies of the slot template, which comes
    // with a bundle: asked for now, it is there when the bag first opens.
    if (CItemIconList* icons = CItemIconList::Find()) icons->GetSlotTemplate();
}

// The sweep of unused assets waits while either large item window has a root.
bool LargeWindowOpen() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return false;
    const CBagWindow* bag = hub->GetBagWindow();
    const CModule12Window* module12 = hub->GetModule12Window();
    return (bag && bag->GetRoot()) || (module12 && module12->GetRoot());
}

[[maybe_unused]] const bool kBagWindowHubRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kBagWindowRow, "bag window", &AddBagWindow}),
    CCommonUtil::SetSweepBlockCheck(&LargeWindowOpen),
};

}  // namespace

CBagWindow* AppGlobals::GetBagWindow() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetBagWindow() : nullptr;
}

void AppGlobals::TrimAssetCaches() {
    if (CItemIconList* icons = CItemIconList::Find()) icons->SweepIconBundles();
    if (CManagerHub* hub = GetHub())
        if (CAssetRequestList* requests = hub->GetAssetRequestList()) requests->Trim();
}

CModule12Window* AppGlobals::GetModule12Window() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetModule12Window() : nullptr;
}
