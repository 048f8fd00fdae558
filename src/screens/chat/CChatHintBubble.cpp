/*
 * Shows a short hint next to a chat control by switching one shared bubble on, moving it and
 * fitting its background to the text. The start step looks up the three scene objects by name and
 * must run before a hint can appear. The hint methods then activate the root and pass their own
 * text and place to a common routine, so a new hint replaces the one on show.
 */
#include "screens/chat/CChatHintBubble.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/GameObject.h"
#include "toolkit/UILabel.h"

ENGINE_REGISTER(CChatHintBubble, ENGINE_METHOD(ShowHint1), ENGINE_METHOD(ShowHint2), ENGINE_METHOD(ShowHint3),
                ENGINE_METHOD(HideHint));

void CChatHintBubble::Start() {
    bubbleRoot_ = engine::GameObject::Find(kRootName);
    background_ = engine::GameObject::Find(kBackgroundName);
    engine::GameObject* label = engine::GameObject::Find(kLabelName);
    label_ = label ? label->GetComponent<UILabel>() : nullptr;
    if (CMainController* mc = AppGlobals::GetMainController(); mc && label_) label_->set_font(mc->GetDefaultFont());
}

void CChatHintBubble::ShowHintAt(std::string_view text, float x, float y) {
    if (engine::GameObject* root = bubbleRoot_.get()) root->transform()->set_localPosition({x, y, -2.0f});
    if (UILabel* label = label_.get()) label->set_text(std::string(text));
    if (engine::GameObject* back = background_.get()) {
        // Width follows the character count, not the byte count, with one character spare: "Resize
        // the chat" has 15 characters, so (15 + 1) * 18 gives 288.
        const float chars = static_cast<float>(engine::TextEncoding::Utf8CharCount(text));
        back->transform()->set_localScale({(chars + 1.0f) * 18.0f, 24.0f, -1.0f});
    }
}

void CChatHintBubble::ShowHint1() {
    if (engine::GameObject* root = bubbleRoot_.get()) root->SetActive(true);
    ShowHintAt(kHint1, 75.0f, -210.0f);
}

void CChatHintBubble::ShowHint2() {
    if (engine::GameObject* root = bubbleRoot_.get()) root->SetActive(true);
    ShowHintAt(kHint2, 40.0f, -210.0f);
}

void CChatHintBubble::ShowHint3() {
    if (engine::GameObject* root = bubbleRoot_.get()) root->SetActive(true);
    ShowHintAt(kHint3, -360.0f, -210.0f);
}

void CChatHintBubble::HideHint() {
    if (engine::GameObject* root = bubbleRoot_.get()) root->SetActive(false);
}
