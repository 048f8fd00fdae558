// AppGlobals' inventory forwarder: the bag on the main controller's object.

#include "core/AppGlobals.h"
#include "core/CMainController.h"

CInventory* AppGlobals::GetInventory() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetInventory() : nullptr;
}
