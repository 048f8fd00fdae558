// The login side's steps of the main controller's numbered start-up: the
// handler of a lost connection; and the main controller's time-out reaction.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "login/CDisconnectHandler.h"
#include "login/CServerListPanel.h"
#include "net/CNetConnection.h"

namespace {

// Right after the connection and the sound manager.
constexpr int kDisconnectHandlerStep = 6;
// After the download manager's routes.
constexpr int kServerListPanelStep = 57;
constexpr std::int32_t kObjectBundleKind = 5;

// The one handler of a lost connection, the connection's listener.
void AddDisconnectHandler(CMainController& mc) {
    CDisconnectHandler* handler = mc.GetComponent<CDisconnectHandler>();
    if (!handler) handler = mc.gameObject()->AddComponent<CDisconnectHandler>();
    if (CNetConnection* connection = mc.GetComponent<CNetConnection>()) connection->SetListener(handler);
}

// The server list panel, and the arrival of its prefab's bundle.
void AddServerListPanel(CMainController& mc) {
    if (!mc.GetComponent<CServerListPanel>()) mc.gameObject()->AddComponent<CServerListPanel>();
    mc.GetDownloadRouter().Add(kObjectBundleKind, CServerListPanel::kBundleCode,
                               [](const TDownloadResult& r) {
                                   CMainController* owner = AppGlobals::GetMainController();
                                   CServerListPanel* panel = owner ? owner->GetServerListPanel() : nullptr;
                                   if (!panel) return false;
                                   panel->OnBundleLoaded(r.name);
                                   return true;
                               },
                               {});
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kDisconnectHandlerStep, "disconnect handler", &AddDisconnectHandler}),
    CMainController::AddStartupStep({kServerListPanelStep, "server list panel", &AddServerListPanel}),
};

}  // namespace

// The main controller's time-out reaction is its connection-state object's:
// a server that stopped answering is given up on as after a heartbeat
// time-out, with the retry offered.
void CMainController::OnServerWaitTimeout() {
    if (CDisconnectHandler* handler = GetDisconnectHandler()) handler->OnSendWhileDisconnected();
}
