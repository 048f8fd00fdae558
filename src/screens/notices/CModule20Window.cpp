/*
 * Keeps two server-sent texts and shows one of them, chosen by page_, in a single label.
 * OnModule20 decodes a message and stores it through SetTextA or SetTextB; these redraw when a
 * root exists and their page is the current one, otherwise the text waits for the next Refresh.
 * Show finds the child controls, wires them and then calls Refresh, which sets the scroll bar,
 * markers, label and tab sprites from page_. Refresh returns early until the scroll bar has been
 * found, so a page change before that just sets page_.
 */
#include "screens/notices/CModule20Window.h"

#include <vector>

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "net/CPacketReader.h"
#include "scenes/CScreenEffects.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule20Window, ENGINE_METHOD(ShowPageA), ENGINE_METHOD(ShowPageB), ENGINE_METHOD(ScrollUp),
                ENGINE_METHOD(ScrollDown), ENGINE_METHOD(Close), ENGINE_METHOD(CloseAndMark));

namespace {

// Characters, not bytes: a code point is one character.
std::size_t CountModule20Characters(std::string_view text) {
    // Skips bytes of the form 10xxxxxx, which continue a UTF-8 character. The mark U+FF0A is EF BC
    // 8A: EF counts, BC and 8A do not, so its three bytes give 1.
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
    return n;
}

void SetModule20Active(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// A tab's button shows its sprite per state: the page's name in each.
void ApplyModule20TabSprite(CImageButton* tab, const std::string& name) {
    if (!tab) return;
    tab->normalSprite = tab->hoverSprite = tab->pressedSprite = name;
    tab->UpdateStateSprite();
    if (UISprite* sprite = tab->gameObject()->GetComponent<UISprite>()) sprite->set_spriteName(name);
}

}  // namespace

void CModule20Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module20Window, this);
}

void CModule20Window::Fade(bool on) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr) effects->ShowFadeDefault(on);
}

void CModule20Window::SetTextA(std::string text) {
    textA_ = std::move(text);
    // Text for the page not on show is just stored, which leaves the scroll position alone; text
    // for the current page goes through Refresh, which sets the bar back to 0.
    if (GetRoot() && page_ == 0) Refresh();
}

void CModule20Window::SetTextB(std::string text) {
    textB_ = std::move(text);
    if (GetRoot() && page_ == 1) Refresh();
}

void CModule20Window::ShowPageA() {
    page_ = 0;
    Refresh();
}

void CModule20Window::ShowPageB() {
    page_ = 1;
    Refresh();
}

void CModule20Window::ScrollUp() {
    UIScrollBar* bar = scrollBar_.get();
    UILabel* label = textLabel_.get();
    if (!bar || !label || bar->value() <= 0.0f) return;
    // The step shrinks as the label's vertical scale grows: a scale of 40 moves the bar by 10 / 40
    // = 0.25, a scale of 200 by 0.05.
    bar->set_value(bar->value() - kScrollStep / label->transform()->localScale().y);
}

void CModule20Window::ScrollDown() {
    UIScrollBar* bar = scrollBar_.get();
    UILabel* label = textLabel_.get();
    if (!bar || !label || bar->value() >= 1.0f) return;
    bar->set_value(bar->value() + kScrollStep / label->transform()->localScale().y);
}

void CModule20Window::Show() {
    Guard([this] {
        BindEvents();
        engine::GameObject* root = GetRoot();
        // Leaves just this lambda: without a root nothing here is bound or faded, yet
        // CWindowBase::Show below is still called.
        if (!root) return;
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->SetWindowFlag(root->name(), false);
        Fade(true);
        CCommonUtil::SetLocalZ(root->transform(), kRootZ);
        const auto button = [root](engine::Ref<CImageButton>& field, std::string_view path) {
            // A control once found is kept, so a later Show looks up just those still missing.
            if (!field) field = CCommonUtil::FindChildComponent<CImageButton>(root, path);
        };
        button(tabA_, kTabA);
        button(tabB_, kTabB);
        button(closeControl_, kClose);
        button(closeControl2_, kClose2);
        if (!pageAMarker_) pageAMarker_ = CCommonUtil::FindChild(root, kPageAMarker);
        if (!pageBMarker_) pageBMarker_ = CCommonUtil::FindChild(root, kPageBMarker);
        if (engine::GameObject* textPanel = CCommonUtil::FindChild(root, kTextPanel)) {
            if (!textHolder_) textHolder_ = CCommonUtil::FindChild(textPanel, kTextHolder);
            if (!textLabel_)
                if (engine::GameObject* holder = textHolder_.get()) {
                    textLabel_ = holder->GetComponent<UILabel>();
                    if (UILabel* label = textLabel_.get()) {
                        // Runs when the label is first found, not on each Show: repeated, the
                        // shift would add up, to -3 after three openings.
                        engine::Vector3 at = label->transform()->localPosition();
                        at.z -= 1.0f;
                        label->transform()->set_localPosition(at);
                    }
                }
        }
        if (engine::GameObject* scrollPanel = CCommonUtil::FindChild(root, kScrollPanel)) {
            if (!scrollUpButton_) scrollUpButton_ = CCommonUtil::FindChildComponent<CImageButton>(scrollPanel, kScrollUp);
            if (!scrollDownButton_)
                scrollDownButton_ = CCommonUtil::FindChildComponent<CImageButton>(scrollPanel, kScrollDown);
            if (!scrollBar_) scrollBar_ = CCommonUtil::FindChildComponent<UIScrollBar>(scrollPanel, kScrollBar);
        }
        if (CImageButton* b = tabA_.get()) b->SetClickAction([this] { ShowPageA(); });
        if (CImageButton* b = tabB_.get()) b->SetClickAction([this] { ShowPageB(); });
        if (CImageButton* b = closeControl_.get()) b->SetClickAction([this] { Close(); });
        if (CImageButton* b = closeControl2_.get()) b->SetClickAction([this] { Close(); });
        if (CImageButton* b = scrollUpButton_.get()) b->SetClickAction([this] { ScrollUp(); });
        if (CImageButton* b = scrollDownButton_.get()) b->SetClickAction([this] { ScrollDown(); });
        // Must follow the lookups above. page_ is not reset, so the window reopens on the page it
        // last had, scrolled back to 0.
        Refresh();
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->TriggerOnce();
        if (UIScrollBar* bar = scrollBar_.get())
            if (engine::GameObject* child = CCommonUtil::FindChild(bar->gameObject(), kScrollBarChild))
                if (engine::BoxCollider* collider = child->GetComponent<engine::BoxCollider>()) {
                    // With size 1 and its centre at y -0.5, the collider spans local y from -1 to
                    // 0 and x from -0.5 to 0.5.
                    collider->set_center({0.0f, -0.5f, 0.0f});
                    collider->set_size({1.0f, 1.0f, 1.0f});
                }
    });
    CWindowBase::Show();
}

void CModule20Window::Close() {
    Fade(false);
    CWindowBase::Close();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule20Window::CloseAndMark() {
    Fade(false);
    SetShown(false);
}

void CModule20Window::Refresh() {
    Guard([this] {
        UIScrollBar* bar = scrollBar_.get();
        if (!bar) return;
        bar->set_value(0.0f);
        const bool pageB = page_ == 1;
        SetModule20Active(pageAMarker_.get(), !pageB);
        SetModule20Active(pageBMarker_.get(), pageB);
        if (UILabel* label = textLabel_.get()) label->set_text(pageB ? textB_ : textA_);
        tabASprite_ = std::string(pageB ? kTabNormal : kTabSelected);
        tabBSprite_ = std::string(pageB ? kTabSelected : kTabNormal);
        ApplyModule20TabSprite(tabA_.get(), tabASprite_);
        ApplyModule20TabSprite(tabB_.get(), tabBSprite_);
        CScreenLogger::Log(std::string(kPageLine) + (pageB ? "B" : "A"));
    });
}

// Lines are gathered in locals and stored after the loop, so an exception on a later line leaves
// both pages and the title as they were. A line count of 0 replaces the page's text with an empty
// one, not with the default. For a command other than 1 or 2 the lines are read but dropped.
void CModule20Window::OnModule20(std::string_view message) {
    CPacketReader reader(message);
    const std::uint8_t command = message.size() > 1 ? static_cast<std::uint8_t>(message[1]) : 0;
    const std::uint8_t lineCount = reader.ReadByteCount(2);
    std::string joined;
    std::string title;
    for (std::uint8_t i = 0; i < lineCount; ++i) {
        // The two bytes are taken as signed: 0xFFFF becomes -1 and is rejected below, while 0
        // passes.
        const auto length = static_cast<std::int16_t>(reader.ReadUInt16());
        // The server's length sizes the read: a negative one cannot be a line.
        if (length < 0)
            throw engine::IndexOutOfRangeError("module 20: line " + std::to_string(i) + " has a negative length");
        std::string line = CCodePageConverter::DecodeBytes(reader.ReadBytes(length));
        // Taken before the line end is added and the marks are cut, so a marked first line keeps
        // its marks in the title.
        if (i == 0) title = line;
        line += kLineEnd;
        // The count includes the line end: a line of just the two marks has 3 characters, loses
        // the marks' 6 bytes and stays as a bare line break.
        if (CountModule20Characters(line) > 2 && line.starts_with(kLineMarks)) line.erase(0, kLineMarks.size());
        joined += line;
    }
    if (command == kCommandPageA) SetTextA(std::move(joined));
    else if (command == kCommandPageB) {
        titleB_ = std::move(title);
        SetTextB(std::move(joined));
    }
}
