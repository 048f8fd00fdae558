// AppGlobals' way to the per-account settings: the hub's module 19 controller's data object.

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "features/module19/CModule19Controller.h"

CAccountSettings* AppGlobals::GetAccountSettings() {
    CManagerHub* hub = GetHub();
    CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr;
    return controller ? controller->GetData() : nullptr;
}
