#include "screens/module14/CModule14Window.h"

#include <algorithm>

ENGINE_REGISTER(CModule14Window);

int CModule14Window::CountUnseen() const {
    return static_cast<int>(std::count_if(ids_.begin(), ids_.end(), [this](std::int32_t id) {
        return std::find(seen_.begin(), seen_.end(), id) == seen_.end();
    }));
}

bool CModule14Window::UpdatePendingCount() {
    pendingCount_ = CountUnseen();
    return false;
}
