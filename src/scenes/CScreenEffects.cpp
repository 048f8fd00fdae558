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
