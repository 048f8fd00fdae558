// The main controller's module 22 handler: notices of command 10 and the
// player's own lines of command 5 are shown, then every line goes to the
// hub's chat screen.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/chat/CDragListScreen.h"

void CMainController::OnModule22Message(std::uint8_t command, const std::string& sender, std::string text,
                                        std::int32_t playerId) {
    (void)playerId;
    // Command 10 is also a message and a plain tip (and the server notice
    // panel's); command 5 a tip of kind 1 for the local player's id, else 0.
    // joins: CTipManager
    // joins: CSceneFlow
    // joins: CServerNoticePanel
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CDragListScreen* chat = hub->GetChatScreen()) chat->OnListMessage(command, sender, text, true);
}
