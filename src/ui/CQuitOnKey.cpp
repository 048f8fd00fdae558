/*
 * Toggles a quit prompt each time the back key is released. Start looks up the parts once and
 * hides them; showing and hiding then both go through SetPromptVisible, which also undoes the
 * layout SetProgress leaves behind. There is no separate shown flag: the title's active flag is
 * the state Update reads to choose between the two.
 */
#include "ui/CQuitOnKey.h"

#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CQuitOnKey, ENGINE_METHOD(HidePrompt), ENGINE_METHOD(ConfirmQuit));

namespace {

void SetActive(engine::Component* part, bool active) {
    if (part) part->gameObject()->SetActive(active);
}

void Place(engine::Component* part, const engine::Vector3& at) {
    if (part) part->transform()->set_localPosition(at);
}

}  // namespace

void CQuitOnKey::Start() {
    try {
        FindParts();
        // Has to follow FindParts, since the helpers skip parts that are still null.
        SetPromptVisible(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CQuitOnKey::FindParts() {
    title_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kTitleName);
    background_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kBackgroundName);
    cancelButton_ = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kCancelName);
    quitButton_ = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kQuitName);
    progressBar_ = CCommonUtil::FindChildComponent<UISlider>(gameObject(), kProgressBarName);
    progressSprite_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kProgressSpriteName);
}

void CQuitOnKey::Update() {
    // Only a key release acts, so the Update waits out the frames without input.
    SleepUpdate(engine::kWakeOnInput);
    if (!engine::Input::GetKeyUp(static_cast<engine::KeyCode>(kBackKey))) return;
    if (IsShown()) {
        SetPromptVisible(false);
    } else {
        ShowPrompt(0);
    }
}

// Reads as hidden when no title was found.
bool CQuitOnKey::IsShown() const {
    const UISprite* title = title_.get();
    return title && title->gameObject()->activeSelf();
}

void CQuitOnKey::SetPromptVisible(bool visible) {
    SetActive(title_.get(), visible);
    SetActive(background_.get(), visible);
    SetActive(cancelButton_.get(), visible);
    SetActive(quitButton_.get(), visible);
    // The bar goes off for both values; only SetProgress switches it on.
    SetActive(progressBar_.get(), false);
    SetActive(progressSprite_.get(), false);
    Place(cancelButton_.get(), kCancelAt);
    Place(quitButton_.get(), kQuitAt);
    // Only the position hides the panel's own object. It stays active, so Update still runs and
    // can catch the next key release.
    transform()->set_localPosition({visible ? 0.0f : kHiddenX, 0.0f, -1.0f});
}

void CQuitOnKey::ShowPrompt(std::int32_t mode) {
    if (UISprite* title = title_.get()) {
        if (mode == 1) title->set_spriteName(std::string(kTitleSprite1));
        if (mode == 0) title->set_spriteName(std::string(kTitleSprite0));
    }
    SetPromptVisible(true);
}

void CQuitOnKey::HidePrompt() { SetPromptVisible(false); }

void CQuitOnKey::ConfirmQuit() {
    const CImageButton* quit = quitButton_.get();
    if (quit && quit->gameObject()->activeSelf()) engine::Application::Quit();
}

void CQuitOnKey::SetProgress(float value) {
    if (UISlider* bar = progressBar_.get()) bar->set_sliderValue(value);
    // Zero or less only moves the slider and leaves the layout as it is.
    if (value <= 0.0f) return;
    // The buttons are moved aside, not switched off; the next SetPromptVisible puts them back at
    // kCancelAt and kQuitAt.
    Place(cancelButton_.get(), kButtonsAwayAt);
    Place(quitButton_.get(), kButtonsAwayAt);
    transform()->set_localPosition({0.0f, 0.0f, -1.0f});
    SetActive(progressBar_.get(), true);
    SetActive(progressSprite_.get(), true);
}
