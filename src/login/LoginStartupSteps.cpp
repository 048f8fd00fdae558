// The login side's steps of the main controller's numbered start-up: the
// handler of a lost connection.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "login/CDisconnectHandler.h"
#include "net/CNetConnection.h"

namespace {

// Right after the connection and the sound manager.
constexpr int kDisconnectHandlerStep = 6;

// The one handler of a lost connection, the connection's listener.
void AddDisconnectHandler(CMainController& mc) {
    CDisconnectHandler* handler = mc.GetComponent<CDisconnectHandler>();
    if (!handler) handler = mc.gameObject()->AddComponent<CDisconnectHandler>();
    if (CNetConnection* connection = mc.GetComponent<CNetConnection>()) connection->SetListener(handler);
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kDisconnectHandlerStep, "disconnect handler", &AddDisconnectHandler}),
};

}  // namespace
