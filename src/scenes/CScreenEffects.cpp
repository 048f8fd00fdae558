#include "scenes/CScreenEffects.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CScreenEffects);

CScreenEffects* CScreenEffects::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetScreenEffects() : nullptr;
}

void CScreenEffects::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ScreenEffects, this);
}

void CScreenEffects::ShowEffect(std::string_view name, std::int32_t followUpEvent) {
    effects_.push_back({std::string(name), followUpEvent});
}
