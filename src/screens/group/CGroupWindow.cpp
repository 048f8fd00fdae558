#include "screens/group/CGroupWindow.h"

ENGINE_REGISTER(CGroupWindow);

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
