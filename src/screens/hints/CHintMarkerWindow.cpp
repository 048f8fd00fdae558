/*
 * Registers the marker component and looks it up through the hub on each call, uncached.
 */
#include "screens/hints/CHintMarkerWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CHintMarkerWindow);

CHintMarkerWindow* CHintMarkerWindow::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetComponent<CHintMarkerWindow>() : nullptr;
}
