// The registry's way to the hub's status window.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/status/CStatusWindow.h"

CStatusWindow* AppGlobals::GetStatusWindow() {
    CManagerHub* hub = GetHub();
    return hub ? hub->GetStatusWindow() : nullptr;
}
