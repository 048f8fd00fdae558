#include "login/CSceneFlow.h"

#include "assets/CResourcePreloader.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"

ENGINE_REGISTER(CSceneFlow);

CSceneFlow* CSceneFlow::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetSceneFlow() : nullptr;
}

void CSceneFlow::Awake() { CMainController::RegisterPart(CMainController::EPart::SceneFlow, this); }

void CSceneFlow::Start() {
    // joins: CSceneFlow (the front end adds bit 1 and the login reply bit 4 once
    // the login flow is built; until then the scene stands ready with both)
    AddReadyBits(kFrontEndBit | kLoginBit);
}

void CSceneFlow::AddReadyBits(std::uint8_t bits) {
    if ((readyBits_ & bits) == bits) return;
    readyBits_ = static_cast<std::uint8_t>(readyBits_ | bits);
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow ready bits " + std::to_string(readyBits_));
    if (readyBits_ != kPreloadWhen) return;
    CMainController* mc = AppGlobals::GetMainController();
    if (CResourcePreloader* preloader = mc ? mc->GetResourcePreloader() : nullptr) preloader->Begin();
}
