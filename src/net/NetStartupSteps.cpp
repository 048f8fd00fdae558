// The network's steps of the main controller's numbered start-up.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "net/CDisconnectHandler.h"
#include "net/CNetConnection.h"
#include "net/CNetMsgHandlers.h"

namespace {

void AddConnection(CMainController& mc) {
    if (!mc.GetComponent<CNetConnection>()) mc.gameObject()->AddComponent<CNetConnection>();
}

// Right after the connection and the sound manager.
constexpr int kDisconnectHandlerStep = 6;

// The one handler of a lost connection, the connection's listener.
void AddDisconnectHandler(CMainController& mc) {
    CDisconnectHandler* handler = mc.GetComponent<CDisconnectHandler>();
    if (!handler) handler = mc.gameObject()->AddComponent<CDisconnectHandler>();
    if (CNetConnection* connection = mc.GetComponent<CNetConnection>()) connection->SetListener(handler);
}

void AddNetMsgHandlers(CMainController& mc) {
    if (!mc.GetComponent<CNetMsgHandlers>()) mc.gameObject()->AddComponent<CNetMsgHandlers>();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({CMainController::kConnectionStep, "connection", &AddConnection}),
    CMainController::AddStartupStep({kDisconnectHandlerStep, "disconnect handler", &AddDisconnectHandler}),
    CMainController::AddStartupStep(
        {CMainController::kNetMsgHandlersStep, "login-side message handlers", &AddNetMsgHandlers}),
};

}  // namespace
