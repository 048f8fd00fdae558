/*
 * Presents one entry for a decision and reports the answer through one of three stored callbacks.
 * ShowPopup takes two paths: with a root already present it rewrites the visible parts in place,
 * otherwise it stores the data and opens the window through the registry, and Show then finds the
 * parts and fills them. Each button ends in Press, which runs its callback and then closes through
 * CloseAndRefresh. The callbacks therefore serve one press and have to be given anew with each
 * ShowPopup.
 */
#include "screens/module18/CModule18Popup.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable02.h"
#include "engine/objects/GameObject.h"
#include "scenes/CScreenEffects.h"
#include "screens/module18/CModule18Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule18Popup, ENGINE_METHOD(OnFirstButton), ENGINE_METHOD(OnSecondButton),
                ENGINE_METHOD(OnThirdButton));

namespace {

// Adds to the present z instead of setting it, so a repeated call would move a part further; Show
// calls it only in the branch that has just looked the part up. A part that was not found is
// skipped.
void MoveModule18PartZ(engine::Component* part, float dz) {
    if (!part) return;
    engine::Transform* t = part->transform();
    engine::Vector3 at = t->localPosition();
    at.z += dz;
    t->set_localPosition(at);
}

void ShowModule18Fade(bool show) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr)
        effects->ShowFade(show, 0.0f, CModule18Popup::kFadeDepth);
}

}  // namespace

void CModule18Popup::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module18Popup, this);
}

// The subtraction wraps in 16 bits, so an id below the first one cannot match: 9999 becomes 65535,
// while 10016 becomes 16 and is accepted.
bool CModule18Popup::IsPictureId(std::uint16_t id) noexcept {
    const auto offset = static_cast<std::uint16_t>(id - kFirstPictureId);
    return offset == 0 || offset == 2 || offset == 16 || offset == 30;
}

std::string CModule18Popup::NameOf(std::uint16_t id) const {
    const CDataTable02* names = AppGlobals::GetTable02();
    const CDataTable02Row* row = names ? names->GetRow(id) : nullptr;
    return row ? row->Data().name : std::string();
}

void CModule18Popup::ShowPopup(std::uint16_t id, std::string text, VoidCallback first, VoidCallback second,
                               VoidCallback third) {
    Guard([&] {
        if (!IsPictureId(id)) return;
        if (GetRoot()) {
            const CDataTable02* names = AppGlobals::GetTable02();
            const CDataTable02Row* row = names ? names->GetRow(id) : nullptr;
            // Checked before anything is stored: an id without a row leaves the entry on display
            // and its callbacks as they were.
            if (!row) return;
            entryId_ = id;
            text_ = std::move(text);
            first_ = std::move(first);
            second_ = std::move(second);
            third_ = std::move(third);
            SetPicture();
            if (UILabel* label = nameLabel_.get()) label->set_text(row->Data().name);
            if (UILabel* label = textLabel_.get()) label->set_text(text_);
            return;
        }
        // Stored before the window opens: its show fills the parts from them.
        entryId_ = id;
        text_ = std::move(text);
        first_ = std::move(first);
        second_ = std::move(second);
        third_ = std::move(third);
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->OpenWindow(kWindowName, 0);
    });
}

void CModule18Popup::Show() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        CCommonUtil::SetLocalZ(root->transform(), kRootZ);
        if (!picture_) {
            picture_ = CCommonUtil::FindChildComponent<UISprite>(root, kPictureChild);
            SetPicture();
            MoveModule18PartZ(picture_.get(), -1.0f);
        }
        // A button is wired once and its handler reads the stored callback only when pressed, so a
        // later ShowPopup can replace the callbacks without binding again.
        const auto bind = [root](engine::Ref<CImageButton>& button, std::string_view name, auto handler) {
            if (button) return;
            button = CCommonUtil::FindChildComponent<CImageButton>(root, name);
            if (CImageButton* b = button.get()) b->SetClickAction(handler);
        };
        bind(firstButton_, kFirstButtonChild, [this] { OnFirstButton(); });
        bind(secondButton_, kSecondButtonChild, [this] { OnSecondButton(); });
        bind(thirdButton_, kThirdButtonChild, [this] { OnThirdButton(); });
        if (!nameLabel_) {
            nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kNameLabelChild);
            MoveModule18PartZ(nameLabel_.get(), -1.0f);
        }
        if (UILabel* label = nameLabel_.get()) label->set_text(NameOf(entryId_));
        if (!textLabel_) {
            textLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kTextLabelChild);
            MoveModule18PartZ(textLabel_.get(), -1.0f);
        }
        if (UILabel* label = textLabel_.get()) label->set_text(text_);
        ShowModule18Fade(true);
    });
    CWindowBase::Show();
}

// Id 10002 gives the sprite m18_pic_10002, the same name the window's badge uses. Without a
// sprite, or with an id that has no picture, nothing changes.
void CModule18Popup::SetPicture() {
    UISprite* sprite = picture_.get();
    if (!sprite || !IsPictureId(entryId_)) return;
    sprite->set_spriteName(std::string(CModule18Window::kPicturePrefix) + std::to_string(entryId_));
}

// The callback has a guard of its own, so that a failure in it still leads to the close. It has to
// run first, because CloseAndRefresh clears all three callbacks, including the one referred to
// here. An empty callback just closes.
void CModule18Popup::Press(VoidCallback& callback) {
    Guard([&callback] {
        if (callback) callback();
    });
    CloseAndRefresh();
}

void CModule18Popup::OnFirstButton() { Press(first_); }
void CModule18Popup::OnSecondButton() { Press(second_); }
void CModule18Popup::OnThirdButton() { Press(third_); }

void CModule18Popup::CloseAndRefresh() {
    Guard([this] {
        first_.Clear();
        second_.Clear();
        third_.Clear();
        ShowModule18Fade(false);
        RequestClose();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}
