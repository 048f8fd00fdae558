#pragma once
// The module 29 sub-window: a vertical stack of entries that design table
// 18 places and the server switches row by row (29/4), under a banner strip
// that 29/3 switches and that pushes what lies below it down. Two buttons
// open the module 19 window on its second and third sub-panel. Row activity
// and the shown entries are the table's: they outlive the window's root.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UISprite;

class CModule29SubWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule29SubWindow, CWindowBase)
public:
    static constexpr std::uint8_t kCmdBanner = 3;
    static constexpr std::uint8_t kCmdRowState = 4;
    static constexpr std::uint8_t kBannerOn = 5;
    static constexpr std::uint16_t kLastRowId = 60000;
    static constexpr std::uint8_t kKindEntry = 1;
    static constexpr std::uint8_t kKindAttachment = 2;
    static constexpr float kBannerShift = 110.0f;
    static constexpr float kBannerReach = 10.0f;
    static constexpr float kEntryTop = 70.0f;
    static constexpr float kEmptyTailY = 70.0f;
    static constexpr float kSingleTailY = -200.0f;
    static constexpr float kShortBackground = 405.0f;
    static constexpr float kTailGap = 19.0f;
    static constexpr float kBackgroundMargin = 5.0f;

    // Children of the root.
    // The layout hides the direct children it does not keep: the page
    // buttons stand under the kept title.
    static constexpr std::string_view kPage2ButtonName = "Title/Page2Button";
    static constexpr std::string_view kPage3ButtonName = "Title/Page3Button";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kBannerName = "Banner";
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kTailName = "Tail";
    static constexpr std::string_view kTitleName = "Title";
    static constexpr std::string_view kFrameName = "Frame";
    static constexpr std::string_view kSpriteName = "Sprite";

    static constexpr std::string_view kSetupError = "module 29 sub-window: set-up failed";
    static constexpr std::string_view kShowError = "module 29 sub-window: show failed";
    static constexpr std::string_view kCloseError = "module 29 sub-window: close failed";
    static constexpr std::string_view kBadKeyError = "module 29 sub-window: a row's slot key is no number from 0 to 255";
    static constexpr std::string_view kZeroKeyError = "module 29 sub-window: an active entry row has slot key 0";

    CModule29SubWindow();

    void Init() override;
    void Show() override;
    void Close() override;

    void OpenModule19SubPanel2();
    void OpenModule19SubPanel3();
    void ShowBanner(bool show);
    void Layout();
    // 29/3 and 29/4, module byte first.
    void OnBannerMessage(std::string_view message);
    void OnRowStateMessage(std::string_view message);
    void SetRowState(std::uint16_t rowId, std::uint8_t state);
    static std::span<std::uint8_t> SortKeys(std::span<std::uint8_t> keys);

    bool GetBannerFlag() const noexcept { return bannerFlag_; }

private:
    void Setup();
    void OpenModule19(std::int32_t mode);

    engine::Ref<CImageButton> page2Button_;
    engine::Ref<CImageButton> page3Button_;
    engine::Ref<CImageButton> closeButton_;
    bool bannerFlag_ = false;
};
