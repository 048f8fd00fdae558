#include "ui/CTextPopup.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"

ENGINE_REGISTER(CTextPopup);

namespace {

void AddTextPopup(CManagerHub& hub) {
    if (CTextPopup* popup = CManagerHub::CreateManagerObject<CTextPopup>())
        hub.SetSlot(CManagerHub::ESlot::TextPopup, popup);
}

const bool registered[] = {
    CManagerHub::AddCreationRow({CManagerHub::kTextPopupRow, "text popup", &AddTextPopup}),
};

}  // namespace

void CTextPopup::Awake() {}

void CTextPopup::ShowText(std::string text, std::function<void()> callback) {
    text_ = std::move(text);
    callback_ = std::move(callback);
    shown_ = true;
    CScreenLogger::Log(std::string(kShownLine) + text_);
}

void CTextPopup::Press() {
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    shown_ = false;
    try {
        if (callback) callback();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
