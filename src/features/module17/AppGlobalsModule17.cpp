// AppGlobals' module 17 forwarder: the controller on the main controller's object.

#include "core/AppGlobals.h"
#include "core/CMainController.h"

CModule17Controller* AppGlobals::GetModule17Controller() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetModule17Controller() : nullptr;
}
