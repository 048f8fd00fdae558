#include "features/module37/CModule37Controller.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/main/CMainWindow.h"

ENGINE_REGISTER(CModule37Controller);

void CModule37Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module37Controller, this);
}

void CModule37Controller::SetMode(std::uint8_t mode) {
    if (mode == mode_) return;
    mode_ = mode;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->RefreshModule37Button();
}
