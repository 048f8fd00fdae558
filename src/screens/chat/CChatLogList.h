#pragma once
// The chat screen's log: the toolkit text list in chat style. A typed line
// added here goes to the screen to be sent (the server's echo brings it
// back into the log); received lines are added with AddLine, after which
// the screen's scroll bar follows.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/UITextList.h"

class CDragListScreen;

class CChatLogList : public UITextList {
    ENGINE_COMPONENT(CChatLogList, UITextList)
public:
    engine::Ref<CDragListScreen> screen;

    // A line to send: handed to the screen, not kept.
    void Add(const std::string& text) override;
    // A line to show, then the scroll bar.
    void Add(const std::string& text, bool update) override;
    void AddLine(const std::string& text, bool update) { Add(text, update); }
    void FindScreen();

    // Every paragraph wrapped again, then the visible text.
    void Rebuild();
    // v lines up from the newest, kept within the last page; 0 while every line fits.
    void SetScroll(float v);
    std::int32_t GetVisibleLines() const { return visibleLines(); }
    std::int32_t GetTotalLines() const noexcept { return totalLines(); }
    std::int32_t GetScrollLine() const noexcept { return static_cast<std::int32_t>(scroll()); }
    void ScrollUp();
    void ScrollDown();

protected:
    void Start() override;

private:
    void ScrollBy(float lines);
};
