// Where the command panel meets the main controller: the gate that makes it
// (only with the debug flag, or connected to the first configured developer
// server), the debug menu's button that shows and hides it, the server's
// two replies for it and the game reset's status line.

#include <string>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/gui/GUILayout.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"
#include "screens/developer/CCommandPanel.h"

namespace {

constexpr std::string_view kMenuButtonText = "Command panel";
constexpr int kPanelMenuRow = 20;
constexpr int kResetPanelStatus = 71;

void PanelMenuEntry() {
    if (!engine::GUILayout::Button(kMenuButtonText)) return;
    CMainController* mc = AppGlobals::GetMainController();
    try {
        if (CCommandPanel* panel = mc ? mc->GetOnlineComponent() : nullptr) panel->ToggleVisible();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(mc, e);
    }
}

void ResetPanelStatus(CMainController& mc) {
    if (!AppGlobals::DebugFlag) return;
    if (CCommandPanel* panel = mc.GetOnlineComponent()) panel->ResetStatusLabel();
}

[[maybe_unused]] const bool kDeveloperRows[] = {
    CMainController::DeveloperMenuRows().Add({kPanelMenuRow, "command panel", &PanelMenuEntry}),
    CMainController::AddResetStep({kResetPanelStatus, "command panel status", &ResetPanelStatus}),
};

// Connected to the first configured developer server; the endpoint is host:port.
bool OnPanelServer() {
    const auto& servers = AppGlobals::GetConfig().developerServers;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (servers.empty() || !connection || !connection->IsConnected()) return false;
    const CNetClient* client = connection->GetClient();
    return client && client->GetEndpointText() == servers.front();
}

}  // namespace

CCommandPanel* CMainController::GetOnlineComponent() {
    if (!AppGlobals::DebugFlag && !OnPanelServer()) return nullptr;
    if (!commandPanel_) {
        CCommandPanel* panel = GetComponent<CCommandPanel>();
        commandPanel_ = panel ? panel : gameObject()->AddComponent<CCommandPanel>();
    }
    CCommandPanel* panel = commandPanel_.get();
    if (panel) panel->EnsureCreated(false);
    return panel;
}

bool CMainController::PassPanelReply(std::uint8_t command, std::string_view message, std::int32_t position) {
    CCommandPanel* panel = GetOnlineComponent();
    if (!panel) return false;
    if (command == 13) panel->OnCmd13Reply(message, position);
    else panel->OnCmd47Reply(message, position);
    return true;
}
