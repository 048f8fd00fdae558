/*
 * Reads the message's code byte, resets the game through the options window, then shows a popup
 * whose text and OK action depend on the code. Install hands the single handler to the main
 * controller, which owns it.
 */
#include "features/module199/CModule199Cmd5Handler.h"

#include <functional>
#include <memory>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "ui/CTextPopup.h"
#include "login/CSceneFlow.h"
#include "net/CPacketReader.h"
#include "screens/settings/COptionsWindow.h"

void CModule199Cmd5Handler::Install(CMainController& mc) {
    // A second call keeps the handler already installed.
    if (mc.GetModule199Cmd5Handler()) return;
    mc.GetOwnedObjects().Own(CMainController::EOwned::Module199Cmd5Handler, std::make_shared<CModule199Cmd5Handler>());
}

void CModule199Cmd5Handler::OnMessage(std::string_view message) {
    try {
        // Offset 2 skips the module and command bytes.
        const std::uint8_t code = CPacketReader(message, 2).ReadByte();
        if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->GetOptionsWindow())
            COptionsWindow::ResetGame();
        std::string text;
        std::function<void()> action;
        if (code == kCodeSessionEnded) {
            text = AppGlobals::GetText(kSessionEndedText);
            // OK leads back to the server choice.
            action = [] {
                // The controller is looked up when OK is pressed, not captured when the message
                // arrives, so a missing one is simply skipped.
                if (CMainController* mc = AppGlobals::GetMainController())
                    if (CSceneFlow* flow = mc->GetSceneFlow()) flow->SelectServerOrOpenList();
            };
        } else if (code == kCodeNotice) {
            text = AppGlobals::GetText(kNoticeText);
        }
        // An unknown code leaves the text empty: the reset has run, but no popup appears.
        if (text.empty()) return;
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CTextPopup* popup = hub->GetTextPopup()) popup->ShowText(std::move(text), std::move(action));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CModule199Cmd5Handler", e);
    }
}
