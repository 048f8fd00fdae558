#include "features/module40/CModule40Controller.h"

#include "core/CMainController.h"

ENGINE_REGISTER(CModule40Controller);

void CModule40Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module40Controller, this);
}
