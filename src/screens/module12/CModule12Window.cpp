#include "screens/module12/CModule12Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule12Window);

void CModule12Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module12Window, this);
}

void CModule12Window::FillSlot(std::int32_t position, bool filled, std::string_view text, std::int32_t count,
                               std::int32_t) {
    if (position < 1 || position > 2) return;
    slots_[static_cast<std::size_t>(position)] = TSlotView{filled, std::string(text), count};
}

const CModule12Window::TSlotView& CModule12Window::GetSlotView(std::int32_t position) const {
    return slots_[position >= 1 && position <= 2 ? static_cast<std::size_t>(position) : 0];
}
