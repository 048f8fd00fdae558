/*
 * Builds one prompt on the hub, shows it with a text and the player's balance, and passes the
 * answer on. Setup has to run first: until the root exists, Show does nothing and neither callback
 * is kept. Show then sets the labels, stores the callbacks in answers_ and calls Layout, which may
 * also schedule a dismissal. Both buttons and the dismissal end in OnCloseClick, which reports the
 * close answer and hides the prompt; Hide clears answers_, so the next question starts fresh.
 */
#include "screens/inventory/CPromptPopup.h"

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module17/CModule17State.h"
#include "features/module19/CModule19Controller.h"
#include "player/CPlayerInfo.h"
#include "services/TSpawnOptions.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

// ScheduleAutoDismiss calls OnCloseClick by its name, so it has to stay registered under the text
// in kDismissMethod.
ENGINE_REGISTER(CPromptPopup, ENGINE_METHOD(OnConfirmClick), ENGINE_METHOD(OnCloseClick), ENGINE_METHOD(Hide));

namespace {

constexpr int kPromptPopupRow = 200;
constexpr float kPromptMessageLift = 1.0f;

// Does nothing if the hub already has a prompt, so running the row again adds no second one.
void AddPromptPopup(CManagerHub& hub) {
    if (hub.GetPromptPopup()) return;
    hub.SetSlot(CManagerHub::ESlot::PromptPopup, hub.gameObject()->AddComponent<CPromptPopup>());
}

// The initialiser registers the row during static initialisation; the stored results are not read.
[[maybe_unused]] const bool kPromptPopupRows[] = {
    CManagerHub::AddCreationRow({kPromptPopupRow, "prompt popup", &AddPromptPopup}),
};

template <class T>
T* FindPromptPart(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

void ShowPromptPart(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void SetPromptDepth(engine::GameObject* go, float z) {
    const engine::Vector3 p = go->transform()->localPosition();
    go->transform()->set_localPosition({p.x, p.y, z});
}

const CAccountSettings* PromptModule19Data() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr;
    return controller ? controller->GetData() : nullptr;
}

}  // namespace

void CPromptPopup::Awake() {}

void CPromptPopup::Start() { Setup(); }

engine::GameObject* CPromptPopup::CreateRoot() {
    TSpawnOptions options;
    options.Init(true, 1, kRootDepth, 1, 1);
    return AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
}

void CPromptPopup::Setup() {
    root_ = CreateRoot();
    engine::GameObject* root = root_.get();
    if (!root) return;
    // Found while the fresh root is still active.
    messageLabel_ = FindPromptPart<UILabel>(kMessageLabelName);
    confirmButton_ = FindPromptPart<CImageButton>(kConfirmButtonName);
    balanceLabel_ = FindPromptPart<UILabel>(kBalanceLabelName);
    closeButton_ = FindPromptPart<CImageButton>(kCloseButtonName);
    if (UILabel* label = messageLabel_.get()) {
        const engine::Vector3 p = label->transform()->localPosition();
        label->transform()->set_localPosition({p.x, p.y, p.z - kPromptMessageLift});
    }
    // The buttons hold a reference instead of this, so a click after the popup is gone does
    // nothing.
    engine::Ref<CPromptPopup> self(this);
    if (CImageButton* button = confirmButton_.get())
        button->SetClickAction([self] {
            if (CPromptPopup* popup = self.get()) popup->OnConfirmClick();
        });
    if (CImageButton* button = closeButton_.get())
        button->SetClickAction([self] {
            if (CPromptPopup* popup = self.get()) popup->OnCloseClick();
        });
    root->SetActive(false);
}

bool CPromptPopup::IsOpen() const {
    const engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}

// The balance is read when the prompt is shown and is not updated while it is open; without a
// player it reads 0.
void CPromptPopup::SetLabels(std::string_view text) {
    if (UILabel* label = messageLabel_.get()) label->set_text(std::string(text));
    const CPlayerInfo* player = AppGlobals::GetSession();
    const std::uint32_t balance = player ? player->GetCurrency1() : 0;
    if (UILabel* label = balanceLabel_.get())
        label->set_text(FillPlaceholders(CTextManager::GetText(kTextBalance), {std::to_string(balance)}));
}

void CPromptPopup::Show(engine::GameObject* anchor, std::string_view text, TCallback onConfirm, TCallback onClose,
                        std::int32_t buttons) {
    engine::GameObject* root = root_.get();
    if (!root) return;
    ShowPromptPart(root, true);
    SetLabels(text);
    answers_.SetCallbacks(std::move(onConfirm), std::move(onClose));
    Layout(anchor, buttons);
}

void CPromptPopup::ShowWithMessages(std::string_view text, engine::GameObject* target1, std::string_view method1,
                                    engine::MessageArg argument1, std::int32_t options1,
                                    engine::GameObject* target2, std::string_view method2,
                                    engine::MessageArg argument2, std::int32_t options2) {
    engine::GameObject* root = root_.get();
    if (!root) return;
    ShowPromptPart(root, true);
    SetLabels(text);
    answers_.SetMessages(target1, method1, std::move(argument1), options1, target2, method2, std::move(argument2),
                         options2);
}

// Only 0 and 1 are handled: 0 shows both buttons, and any other value leaves them as the last
// prompt did.
void CPromptPopup::Layout(engine::GameObject* anchor, std::int32_t buttons) {
    CImageButton* confirm = confirmButton_.get();
    CImageButton* close = closeButton_.get();
    if (buttons == 1) {
        if (confirm) {
            engine::GameObject* go = confirm->gameObject();
            ShowPromptPart(go, true);
            const engine::Vector3 p = go->transform()->localPosition();
            go->transform()->set_localPosition({0.0f, p.y, p.z});
        }
        if (close) ShowPromptPart(close->gameObject(), false);
    } else if (buttons == 0) {
        if (confirm) ShowPromptPart(confirm->gameObject(), true);
        if (close) ShowPromptPart(close->gameObject(), true);
    }
    // An anchor at z -100 puts the prompt at -130. Without one the depth stays, which is
    // kRootDepth after a Hide.
    if (anchor && root_.get()) SetPromptDepth(root_.get(), anchor->transform()->localPosition().z - kAnchorOffset);
    const CAccountSettings* data = PromptModule19Data();
    SetAutoDismiss(data && data->IsAutoMode());
}

// The delay reads 0 while the mode is off. Turning it on starts the countdown at once, which is
// why Layout calls it with the prompt already shown.
void CPromptPopup::SetAutoDismiss(bool on) {
    autoDismiss_ = on;
    dismissDelay_ = 0.0f;
    if (!on) return;
    dismissDelay_ = kDismissDelay;
    ScheduleAutoDismiss();
}

void CPromptPopup::ScheduleAutoDismiss() {
    if (autoDismiss_) Invoke(kDismissMethod, dismissDelay_);
}

void CPromptPopup::OnConfirmClick() {
    // The confirm answer never runs twice: the callback is moved out first.
    answers_.Report(true);
    // The close answer also runs after a confirm, so callers cannot take it to mean that the
    // player declined.
    OnCloseClick();
}

// There are three ways out: message mode reports at once, a busy presenter gets the close
// callback, and otherwise it is reported here. All of them end in Hide.
void CPromptPopup::OnCloseClick() {
    if (answers_.byMessage) {
        answers_.Report(false);
        Hide();
        return;
    }
    // While the module 17 presenter is showing a completed state's records
    // it takes the close action over and runs it when it ends.
    CModule17Controller* module17 = AppGlobals::GetModule17Controller();
    CModule17Presenter* presenter = CModule17Presenter::Find();
    if (module17 && presenter && module17->GetState().GetPhase() == CModule17State::kPhaseComplete &&
        presenter->GetIdCount() > 0 && answers_.cancel.callback) {
        // Ownership of the callback passes to the presenter. A moved-from std::function has no
        // defined content, so it is set to null, or Report(false) below could run it a second
        // time.
        presenter->Present(std::nullopt, std::move(answers_.cancel.callback));
        answers_.cancel.callback = nullptr;
    }
    answers_.Report(false);
    Hide();
}

// Calls no Report itself, so OnCloseClick has to do that before it. The depth is put back for a
// next prompt without an anchor.
void CPromptPopup::Hide() {
    answers_.Clear();
    if (engine::GameObject* root = root_.get()) {
        SetPromptDepth(root, kRootDepth);
        root->SetActive(false);
    }
}
