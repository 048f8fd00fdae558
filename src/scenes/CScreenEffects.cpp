#include "scenes/CScreenEffects.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CScreenEffects);

void CScreenEffects::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::ScreenEffects, this);
}

void CScreenEffects::ShowEffect(std::string_view name, std::int32_t followUpEvent) {
    effects_.push_back({std::string(name), followUpEvent});
}
