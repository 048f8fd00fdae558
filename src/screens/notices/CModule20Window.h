#pragma once
// The module 20 notice window: two text pages the server fills (command 1
// page A, command 2 page B, whose first line is also its title), switched
// with two tabs and scrolled with a scroll bar and two step buttons. The hub
// creates it once and keeps it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UILabel;
class UIScrollBar;

class CModule20Window : public CWindowBase {
    ENGINE_COMPONENT(CModule20Window, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CModule20Window";
    static constexpr std::uint8_t kModule = 20;
    static constexpr std::uint8_t kCommandPageA = 1;
    static constexpr std::uint8_t kCommandPageB = 2;
    static constexpr std::string_view kDefaultTextA = "No news yet.";
    static constexpr std::string_view kDefaultTextB = "No notice yet.";
    static constexpr std::string_view kLineEnd = "\n";
    // Two fullwidth asterisks (U+FF0A) mark a line; they are not shown.
    static constexpr std::string_view kLineMarks = "\xEF\xBC\x8A\xEF\xBC\x8A";
    static constexpr std::string_view kTabA = "TabA";
    static constexpr std::string_view kTabB = "TabB";
    static constexpr std::string_view kClose = "CloseButton";
    static constexpr std::string_view kClose2 = "CloseButton2";
    static constexpr std::string_view kPageAMarker = "PageAMarker";
    static constexpr std::string_view kPageBMarker = "PageBMarker";
    static constexpr std::string_view kTextPanel = "TextPanel";
    static constexpr std::string_view kTextHolder = "TextHolder";
    static constexpr std::string_view kScrollPanel = "ScrollPanel";
    static constexpr std::string_view kScrollUp = "UpButton";
    static constexpr std::string_view kScrollDown = "DownButton";
    static constexpr std::string_view kScrollBar = "ScrollBar";
    static constexpr std::string_view kScrollBarChild = "Foreground";
    static constexpr std::string_view kTabSelected = "notice_tab_on";
    static constexpr std::string_view kTabNormal = "notice_tab_off";
    static constexpr float kRootZ = -52.0f;
    static constexpr float kScrollStep = 10.0f;
    // Headless, the console tells which page the window shows.
    static constexpr std::string_view kPageLine = "notice window: page ";

    const std::string& GetTextA() const noexcept { return textA_; }
    const std::string& GetTextB() const noexcept { return textB_; }
    const std::string& GetTitleB() const noexcept { return titleB_; }
    std::int32_t GetPage() const noexcept { return page_; }
    void SetTextA(std::string text);
    void SetTextB(std::string text);
    void ShowPageA();
    void ShowPageB();
    void ScrollUp();
    void ScrollDown();
    void Show() override;
    void Close() override;
    // Fade off and hidden, without the close's game-state refresh.
    void CloseAndMark();
    void Refresh();
    // A line count and that many {int16 length, code-page bytes}; a length
    // below 0 or past the message ends it before any text is stored.
    void OnModule20(std::string_view message);

protected:
    void Awake() override;

private:
    void Fade(bool on);

    engine::Ref<CImageButton> tabA_;
    engine::Ref<CImageButton> tabB_;
    engine::Ref<CImageButton> closeControl_;
    engine::Ref<CImageButton> closeControl2_;
    engine::Ref<engine::GameObject> pageAMarker_;
    engine::Ref<engine::GameObject> pageBMarker_;
    engine::Ref<UILabel> textLabel_;
    engine::Ref<CImageButton> scrollUpButton_;
    engine::Ref<CImageButton> scrollDownButton_;
    engine::Ref<UIScrollBar> scrollBar_;
    engine::Ref<engine::GameObject> textHolder_;
    std::int32_t page_ = 0;
    std::string textA_{kDefaultTextA};
    std::string textB_{kDefaultTextB};
    std::string titleB_;
    std::string tabASprite_{kTabSelected};
    std::string tabBSprite_{kTabNormal};
};
