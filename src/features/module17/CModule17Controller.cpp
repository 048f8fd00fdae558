#include "features/module17/CModule17Controller.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule17Controller);

CModule17Controller* CModule17Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CModule17Controller>() : nullptr;
}
