#include "screens/module40/CModule40Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule40Window);

void CModule40Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module40Window, this);
}

void CModule40Window::ShowMessageCount(std::int32_t, std::string_view label) { lastAddedLabel_ = label; }

void CModule40Window::OpenWith(std::int32_t mode, std::string_view label, std::int32_t id, std::string_view detail,
                               std::int32_t count) {
    shown_ = TShown{mode, std::string(label), id, std::string(detail), count};
}
