// The main controller's module 22 handler: notices of command 10 and the
// player's own lines of command 5 are shown (a notice also in the hub's
// server notice panel), then every line goes to the hub's chat screen.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "screens/chat/CDragListScreen.h"
#include "screens/notices/CServerNoticePanel.h"

void CMainController::OnModule22Message(std::uint8_t command, const std::string& sender, std::string text,
                                        std::int32_t playerId) {
    // Command 10 is also a message and a plain tip; command 5 a tip held
    // during battle when it is the local player's own line.
    if (command == 10) {
        ShowMessage(text);
        if (CTipManager* tips = GetTipManager()) tips->ShowPlainTip(text);
    } else if (command == 5) {
        const CPlayerInfo* self = AppGlobals::GetSession();
        if (CTipManager* tips = GetTipManager()) tips->ShowTip(text, self && self->playerId == playerId);
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (command == 10) {
        if (CServerNoticePanel* panel = hub->GetServerNoticePanel()) panel->Show(text);
    }
    if (CDragListScreen* chat = hub->GetChatScreen()) chat->OnListMessage(command, sender, text, true);
}
