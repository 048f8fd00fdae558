#include "screens/status/CStatusWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CStatusWindow);

void CStatusWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::StatusWindow, this);
}
