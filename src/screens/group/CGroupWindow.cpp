#include "screens/group/CGroupWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "player/CGroupListHandler.h"

ENGINE_REGISTER(CGroupWindow, ENGINE_METHOD(ClearPendingIds));

void CGroupWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::GroupWindow, this);
}

void CGroupWindow::ShowGroup(std::int32_t tab) {
    ++showCount_;
    lastShownTab_ = tab;
    // joins: CGroupWindow (the rows of the tab)
}

void CGroupWindow::ClearPendingIds() {
    if (CGroupListHandler* handler = CGroupListHandler::Find()) handler->GetPendingIds().clear();
}

int CGroupWindow::CountGroupNotices(int kind) const noexcept {
    return kind >= 1 && kind <= kKinds ? counts_[static_cast<std::size_t>(kind)] : 0;
}

int CGroupWindow::GetGroupNoticeState(int kind) const noexcept {
    return kind >= 1 && kind <= kKinds ? states_[static_cast<std::size_t>(kind)] : 0;
}

void CGroupWindow::SetNotices(int kind, int count, int state) noexcept {
    if (kind < 1 || kind > kKinds) return;
    counts_[static_cast<std::size_t>(kind)] = count;
    states_[static_cast<std::size_t>(kind)] = state;
}
