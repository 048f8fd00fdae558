// The login flow's part of the main controller's wake-up, and the front
// end's ending of the return to the start.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "login/CSceneFlow.h"

namespace {

void AddSceneFlow(CMainController& mc) {
    if (!mc.GetComponent<CSceneFlow>()) mc.gameObject()->AddComponent<CSceneFlow>();
}

// After every reset step: the front-end panel `reason`, game state 7 and
// the login-reply flag cleared.
void EndReset(CMainController& mc, std::int32_t reason) {
    CSceneFlow* flow = mc.GetSceneFlow();
    if (flow) flow->ShowPanel(reason);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetGameState(7);
    if (flow) flow->SetLoginReplyFlag(false);
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddWakeUpStep({1, "scene flow", &AddSceneFlow}),
    CMainController::SetResetEnding(&EndReset),
};

}  // namespace
