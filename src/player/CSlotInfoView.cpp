/*
 * Both Show methods replace the held slot first and open the window last, so the window finds the
 * new record when it starts.
 */
#include "player/CSlotInfoView.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CSlotInfoView);

CSlotInfoView* CSlotInfoView::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CSlotInfoView>() : nullptr;
}

void CSlotInfoView::ShowSlot(const TItemSlot& slot) {
    slot_ = slot;
    OpenWindow();
}

void CSlotInfoView::ShowItem(const CItemRow* row) {
    // Cleared first, so that nothing of the previously shown slot can remain beside the item's own
    // values.
    slot_.Clear();
    slot_.InitFromItem(row);
    OpenWindow();
}

void CSlotInfoView::OpenWindow() {
    // Set before the open: a window that fails in its set-up clears it again.
    shown_ = true;
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(kWindowName);
}
