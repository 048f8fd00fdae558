#pragma once
// The module 21 result summary: two pairs of an earlier and a current value,
// each current value with a trend marker, and a claim that can be made once.
// Opened in front of the module 21 window; each opening asks the server for
// the summary (21/6), whose answer (21/5) is stored even while the window is
// closed. Its info button opens the module 21 popup in front of it.

#include <cstdint>
#include <string_view>

#include "ui/CWindowBase.h"

namespace engine {
class GameObject;
}
class CImageButton;
class UILabel;
class UISprite;

class CModule21SubWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule21SubWindow, CWindowBase)
public:
    static constexpr std::uint8_t kModule = 21;
    static constexpr std::uint8_t kCmdSummary = 5;
    static constexpr std::uint8_t kCmdSummaryRequest = 6;
    static constexpr std::uint8_t kCmdClaim = 7;
    static constexpr float kInFront = 20.0f;
    static constexpr float kThreeButtonStep = 87.0f;
    static constexpr float kTwoButtonStep = 43.5f;

    static constexpr std::string_view kWidgetGroup = "Widgets";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kInfoButtonName = "InfoButton";
    static constexpr std::string_view kClaimButtonName = "ClaimButton";
    static constexpr std::string_view kEarlier1Name = "Earlier1";
    static constexpr std::string_view kEarlier2Name = "Earlier2";
    static constexpr std::string_view kCurrent1Name = "Current1";
    static constexpr std::string_view kCurrent2Name = "Current2";
    static constexpr std::string_view kTrend1Name = "Trend1";
    static constexpr std::string_view kTrend2Name = "Trend2";
    // The current value fell (or there was none before), or it rose.
    static constexpr std::string_view kTrendDownSprite = "trend_down";
    static constexpr std::string_view kTrendUpSprite = "trend_up";

    CModule21SubWindow() { destroyOnClose_ = true; }
    CModule21SubWindow(const CModule21SubWindow& other);

    // Opens in front of the caller's root; nothing without one.
    void OpenFrom(engine::GameObject* callerRoot);
    // The set-up once a root is attached: widgets, then the summary request.
    void Init() override;
    void BindWidgets();
    static void SendSummaryRequest();
    // 21/5, module byte first.
    void OnResultSummary(std::string_view message);
    void ShowValues();
    void OpenInfo();
    void SendClaim();

    std::int32_t GetEarlierValue1() const noexcept { return earlier1_; }
    void SetEarlierValue1(std::int32_t v) noexcept { earlier1_ = v; }
    std::int32_t GetEarlierValue2() const noexcept { return earlier2_; }
    void SetEarlierValue2(std::int32_t v) noexcept { earlier2_ = v; }
    std::int32_t GetCurrentValue1() const noexcept { return current1_; }
    void SetCurrentValue1(std::int32_t v) noexcept { current1_ = v; }
    std::int32_t GetCurrentValue2() const noexcept { return current2_; }
    void SetCurrentValue2(std::int32_t v) noexcept { current2_ = v; }
    bool GetClaimed() const noexcept { return claimed_; }
    void SetClaimed(bool v) noexcept { claimed_ = v; }

private:
    void LayOutButtons();
    static void ShowTrend(UISprite* marker, const UILabel* label, std::int32_t current, std::int32_t earlier);

    std::int32_t earlier1_ = 0;
    std::int32_t earlier2_ = 0;
    std::int32_t current1_ = 0;
    std::int32_t current2_ = 0;
    bool claimed_ = true;
    engine::Ref<engine::GameObject> callerRoot_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<CImageButton> infoButton_;
    engine::Ref<CImageButton> claimButton_;
    engine::Ref<UILabel> earlier1Label_;
    engine::Ref<UILabel> earlier2Label_;
    engine::Ref<UILabel> current1Label_;
    engine::Ref<UILabel> current2Label_;
    engine::Ref<UISprite> trend2_;
    engine::Ref<UISprite> trend1_;
};
