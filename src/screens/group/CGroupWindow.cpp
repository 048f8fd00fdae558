#include "screens/group/CGroupWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "player/CGroupListHandler.h"

ENGINE_REGISTER(CGroupWindow, ENGINE_METHOD(ClearPendingIds));

void CGroupWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::GroupWindow, this);
}

void CGroupWindow::ShowGroup(std::int32_t tab) {
    ++showCount_;
    lastShownTab_ = tab;
    // joins: CGroupWindow (the rows of the tab)
}

void CGroupWindow::ClearPendingIds() {
    if (CGroupListHandler* handler = CGroupListHandler::Find()) handler->GetPendingIds().clear();
}
