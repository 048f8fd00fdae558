// The login flow's part of the main controller's wake-up.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "login/CSceneFlow.h"

namespace {

void AddSceneFlow(CMainController& mc) {
    // joins: CSceneFlow (the login scene's own flow takes this place)
    if (!mc.GetComponent<CSceneFlow>()) mc.gameObject()->AddComponent<CSceneFlow>();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddWakeUpStep({1, "scene flow", &AddSceneFlow}),
};

}  // namespace
