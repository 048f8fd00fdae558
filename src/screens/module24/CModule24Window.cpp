#include "screens/module24/CModule24Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule24Window);

void CModule24Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module24Window, this);
}

std::int32_t CModule24Window::GetNamedBadge(std::string_view name) const {
    auto it = namedBadges_.find(name);
    return it == namedBadges_.end() ? -1 : it->second;
}
