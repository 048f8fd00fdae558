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
    slot_.Clear();
    slot_.InitFromItem(row);
    OpenWindow();
}

void CSlotInfoView::OpenWindow() {
    // joins: CItemInfoWindow (the window the registry opens by this name)
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(kWindowName);
    shown_ = true;
}
