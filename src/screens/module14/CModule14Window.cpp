#include "screens/module14/CModule14Window.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule14Window);

void CModule14Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module14Window, this);
}

int CModule14Window::CountUnseen() const {
    return static_cast<int>(std::count_if(ids_.begin(), ids_.end(), [this](std::int32_t id) {
        return std::find(seen_.begin(), seen_.end(), id) == seen_.end();
    }));
}

bool CModule14Window::UpdatePendingCount() {
    pendingCount_ = CountUnseen();
    return false;
}
