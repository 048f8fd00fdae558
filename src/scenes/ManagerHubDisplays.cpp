// The hub's operations on the scene displays that events drive: the status
// displays' reset and the screen effects' mode 4.

#include "core/CManagerHub.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CScreenEffects.h"
#include "screens/status/CStatusWindow.h"

void CManagerHub::ResetStatusDisplays() {
    // joins: CNamedObjectRegistry
    if (CNamedObjectRegistry* registry = GetNamedObjectRegistry()) registry->ClearValue();
    // joins: CStatusWindow
    if (CStatusWindow* status = GetStatusWindow()) status->SetLevel(0);
}

void CManagerHub::SetScreenEffectMode4(std::int32_t value) {
    // joins: CScreenEffects
    if (CScreenEffects* effects = GetScreenEffects()) effects->SetMode4(value);
}
