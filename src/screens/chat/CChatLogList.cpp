/*
 * Turns the toolkit's text list into the chat log, with typed lines going out through the screen
 * and received lines coming in through the base list. Scrolling is measured in lines, and each
 * change in the line count or the scroll position has to reach the screen's bar.
 */
#include "screens/chat/CChatLogList.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "screens/chat/CDragListScreen.h"

ENGINE_REGISTER(CChatLogList, ENGINE_METHOD(Rebuild), ENGINE_METHOD(ScrollUp), ENGINE_METHOD(ScrollDown));

void CChatLogList::Start() {
    UITextList::Start();
    FindScreen();
}

// A failed search leaves the screen reference as it was, so one assigned when the component was
// added survives.
void CChatLogList::FindScreen() {
    if (engine::GameObject* go = engine::GameObject::Find(CDragListScreen::kScreenName))
        if (CDragListScreen* found = go->GetComponent<CDragListScreen>()) screen = found;
}

void CChatLogList::Add(const std::string& text) {
    CDragListScreen* s = screen.get();
    if (!s || text.empty()) return;
    // SendChat rewrites its argument, so it gets a copy.
    std::string line = text;
    s->SendChat(line);
}

void CChatLogList::Add(const std::string& text, bool update) {
    UITextList::Add(text, update);
    if (CDragListScreen* s = screen.get()) s->UpdateScrollBar();
}

void CChatLogList::Rebuild() {
    UITextList::Rebuild();
    UpdateVisibleText();
}

void CChatLogList::SetScroll(float v) {
    const float visible = static_cast<float>(GetVisibleLines());
    const float total = static_cast<float>(GetTotalLines());
    // With 50 lines, 6 visible and v = 48, only 2 would remain, so the scroll becomes 44.
    if (visible > total) set_scroll(0.0f);
    else if (total - v < visible) set_scroll(total - visible);
    else set_scroll(v);
}

void CChatLogList::ScrollBy(float lines) {
    set_scroll(std::max(0.0f, scroll() + lines));
    UpdateVisibleText();
}

// Chat style counts up from the newest line; text style down from the top.
void CChatLogList::ScrollUp() { ScrollBy(style == Style::Chat ? 1.0f : -1.0f); }
void CChatLogList::ScrollDown() { ScrollBy(style == Style::Chat ? -1.0f : 1.0f); }
