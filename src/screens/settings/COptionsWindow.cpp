#include "screens/settings/COptionsWindow.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"

ENGINE_REGISTER(COptionsWindow);

void COptionsWindow::ResetGame() {
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ResetGame(kResetReason);
}
