// The network's steps of the main controller's numbered start-up.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "net/CNetMsgHandlers.h"

namespace {

void AddConnection(CMainController& mc) {
    if (!mc.GetComponent<CNetConnection>()) mc.gameObject()->AddComponent<CNetConnection>();
}

void AddNetMsgHandlers(CMainController& mc) {
    if (!mc.GetComponent<CNetMsgHandlers>()) mc.gameObject()->AddComponent<CNetMsgHandlers>();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({CMainController::kConnectionStep, "connection", &AddConnection}),
    CMainController::AddStartupStep(
        {CMainController::kNetMsgHandlersStep, "login-side message handlers", &AddNetMsgHandlers}),
};

}  // namespace
