#include "features/module24/CModule24Controller.h"

#include "core/CMainController.h"

ENGINE_REGISTER(CModule24Controller);

void CModule24Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module24Controller, this);
}
