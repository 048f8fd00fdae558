// The message box forwarders of AppGlobals.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "ui/CMessageBox.h"

void AppGlobals::ShowMessageBox(engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm,
                                int mode) {
    ShowMessageBox(anchor, text, std::move(onConfirm), nullptr, mode);
}

void AppGlobals::ShowMessageBox(engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm,
                                std::function<void()> onCancel, int mode) {
    if (MessageBoxHandler& handler = MessageBoxHook()) {
        handler(anchor, text, std::move(onConfirm), mode);
        return;
    }
    CMainController* mc = GetMainController();
    if (CMessageBox* box = mc ? mc->GetMessageBox() : nullptr)
        box->Show(anchor, text, std::move(onConfirm), std::move(onCancel), mode);
}
