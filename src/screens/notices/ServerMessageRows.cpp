// The server message host on the main controller's object and the route of
// module 2 command 55.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/notices/CServerMessageHost.h"

namespace {

// Unnumbered in the start-up order: after the numbered steps.
constexpr int kServerMessageHostStep = 68;

void AddServerMessageHost(CMainController& mc) {
    if (!mc.GetComponent<CServerMessageHost>()) mc.gameObject()->AddComponent<CServerMessageHost>();
}

ERouteResult RouteServerMessage(TRouteInput& input) {
    CMainController* mc = AppGlobals::GetMainController();
    CServerMessageHost* host = mc ? mc->GetServerMessageHost() : nullptr;
    if (!host) return ERouteResult::NoReceiver;
    host->OnServerMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kServerMessageBindings[] = {
    {"CModule2Cmd55Receiver.OnModule2Cmd55", &RouteServerMessage},
};

[[maybe_unused]] const bool kServerMessageRows[] = {
    CMainController::AddStartupStep({kServerMessageHostStep, "server message host", &AddServerMessageHost}),
    CNetRouteTable::Bind(kServerMessageBindings),
};

}  // namespace
