// The main controller's notice display.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "feedback/CTipManager.h"

void CMainController::ShowMessage(std::string_view text) {
    if (AppGlobals::GetHub()) {
        if (CTipManager* tips = GetTipManager()) tips->ShowPlainTip(text);
        return;
    }
    // joins: CSceneFlow (the login level's notice display)
    CScreenLogger::Log(text);
}
