// The main controller's notice display.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/platform/Application.h"
#include "feedback/CTipManager.h"
#include "login/CSceneFlow.h"

void CMainController::ShowMessage(std::string_view text) {
    // The first scene shows it on the front-end panel's notice.
    if (engine::Application::loadedLevel() == 0 && !AppGlobals::GetHub()) {
        if (CSceneFlow* flow = GetSceneFlow()) flow->ShowNotice(text);
        CScreenLogger::Log(text);
        return;
    }
    if (CTipManager* tips = GetTipManager()) tips->ShowPlainTip(text);
}
