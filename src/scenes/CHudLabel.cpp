#include "scenes/CHudLabel.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CHudLabel);

void CHudLabel::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::HudLabel, this);
}

void CHudLabel::ShowLabel(std::string_view name, std::int32_t x, std::int32_t y, std::int32_t value,
                          std::string_view text) {
    labels_.push_back({std::string(name), x, y, value, std::string(text)});
}

void CHudLabel::HideLabels(std::string_view name, bool flag) {
    (void)flag;
    hidden_.emplace_back(name);
}
