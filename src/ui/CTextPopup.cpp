/*
 * Runs one reusable text popup with a close button and an optional callback. Start builds it from
 * a prefab and leaves it hidden, and ShowText fills and shows it. The close button hides it and
 * then runs the callback, whereas a direct Hide drops the callback without running it.
 */
#include "ui/CTextPopup.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CTextPopup, ENGINE_METHOD(OnCloseClicked), ENGINE_METHOD(Hide));

namespace {

// The array exists for its initializer, whose call adds this popup's row to the hub.
const bool registered[] = {
    CManagerHub::AddSlotRow<CTextPopup, CManagerHub::ESlot::TextPopup>(CManagerHub::kTextPopupRow,
                                                                       "text popup"),
};

}  // namespace

void CTextPopup::Start() {
    TSpawnOptions options;
    options.Init(true, 1, kDepth, 0, 1);
    engine::GameObject* root = AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
    root_ = root;
    // With root_ empty, ShowText and Hide do nothing and IsShown stays false.
    if (!root) return;
    CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(root, kButtonPath);
    if (!button) throw engine::NullReferenceError("text popup: no close button");
    closeButton_ = button;
    // The lambda holds this, so the component must outlive the button's clicks.
    button->SetOnClick([this](std::int32_t) { OnCloseClicked(); });
    UILabel* label = CCommonUtil::FindChildComponent<UILabel>(root, kLabelPath);
    if (!label) throw engine::NullReferenceError("text popup: no label");
    label_ = label;
    if (CMainController* mc = AppGlobals::GetMainController()) label->set_font(mc->GetDefaultFont());
    engine::Transform* t = label->transform();
    t->set_localPosition(t->localPosition() + engine::Vector3(0.0f, 0.0f, -1.0f));
    root->SetActive(false);
}

void CTextPopup::ShowText(std::string text, std::function<void()> callback) {
    engine::GameObject* root = root_.get();
    if (!root) return;
    root->SetActive(true);
    // Showing again while open replaces the earlier callback, which then never runs.
    callback_ = std::move(callback);
    text_ = std::move(text);
    if (UILabel* label = label_.get()) label->set_text(text_);
    CScreenLogger::Log(std::string(kShownLine) + text_);
}

void CTextPopup::Hide() {
    // Clears the callback, which is why OnCloseClicked moves it out before calling here.
    callback_ = nullptr;
    if (engine::GameObject* root = root_.get()) root->SetActive(false);
}

bool CTextPopup::IsShown() const {
    const engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}

void CTextPopup::OnCloseClicked() {
    // Hidden before the callback runs, so that a popup the callback shows
    // again (with its own text and callback) stays on screen.
    std::function<void()> callback = std::move(callback_);
    Hide();
    // An exception from the callback ends in the log; the popup is already hidden by then.
    try {
        if (callback) callback();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
