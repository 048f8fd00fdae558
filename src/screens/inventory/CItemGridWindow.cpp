/*
 * Puts the window into its hub slot on waking and looks its page view up by child name on each
 * call. Nothing is cached, so a missing root or list simply reads as no motion.
 */
#include "screens/inventory/CItemGridWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "services/CCommonUtil.h"
#include "widgets/CItemPageView.h"

ENGINE_REGISTER(CItemGridWindow);

namespace {

[[maybe_unused]] const bool kItemGridWindowRows[] = {
    CManagerHub::AddEmptySlotRow<CItemGridWindow, CManagerHub::ESlot::ItemGridWindow>(
        CManagerHub::kItemGridWindowRow, "item grid window"),
};

}  // namespace

void CItemGridWindow::Awake() {
    // Without a hub the slot stays unset.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ItemGridWindow, this);
}

CItemPageView* CItemGridWindow::GetList() const {
    engine::GameObject* root = GetRoot();
    return root ? CCommonUtil::FindChildComponent<CItemPageView>(root, kListName) : nullptr;
}

float CItemGridWindow::GetListMotion() const {
    const CItemPageView* list = GetList();
    return list ? list->GetPendingScroll() : 0.0f;
}
