// The network's steps of the main controller's numbered start-up.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"

namespace {

void AddConnection(CMainController& mc) {
    if (!mc.GetComponent<CNetConnection>()) mc.gameObject()->AddComponent<CNetConnection>();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({CMainController::kConnectionStep, "connection", &AddConnection}),
};

}  // namespace
