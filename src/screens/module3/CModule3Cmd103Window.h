#pragma once
// The refill window of module 3 commands 103 and 104: one of the local
// player's two refilling values against its maximum, with a bar and the time
// until it is full, and up to three item cells of the module 3/69 list that
// refill it (or offer them when none is held). 3/103 asks for the time and
// answers it; 3/104 reports the use of an item. The hub holds it; its root
// is opened through the window registry.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "screens/module3/CModule3Cmd103Cell.h"
#include "ui/CWindowBase.h"

class UILabel;
class UISlider;

class CModule3Cmd103Window : public CWindowBase {
    ENGINE_COMPONENT(CModule3Cmd103Window, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule3Cmd103Window";
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kCmdRequest = 103;
    static constexpr std::uint8_t kCmdResult = 104;
    // Seconds one unit of the value takes, by mode.
    static constexpr std::uint32_t kMode1UnitSeconds = 180;
    static constexpr std::uint32_t kMode2UnitSeconds = 60;
    static constexpr float kDepthOffset = -60.0f;
    static constexpr float kSideGap = 10.0f;
    static constexpr std::int32_t kEffectFramesPerSecond = 10;
    static constexpr std::string_view kEffectPrefix = "refill_fx_";
    static constexpr std::string_view kResultSound = "se_refill";
    // Item ids of the three cells, by mode (row 0 is unused).
    static constexpr std::array<std::array<std::uint16_t, 3>, 3> kCellIds = {{
        {0, 0, 0},
        {10001, 10002, 20002},
        {10004, 10002, 20002},
    }};
    // Child names.
    static constexpr std::array<std::string_view, 3> kCellGroupNames = {"", "Mode1", "Mode2"};
    static constexpr std::array<std::string_view, 3> kCellNames = {"Cell0", "Cell1", "Cell2"};
    static constexpr std::string_view kTitleName = "Title";
    static constexpr std::string_view kTitleMarkerName = "Title/ExtraMarker";
    static constexpr std::string_view kCaptionName = "Caption";
    static constexpr std::string_view kHintName = "Hint";
    static constexpr std::string_view kCurrentName = "Current";
    static constexpr std::string_view kMaximumName = "Maximum";
    static constexpr std::string_view kBarName = "Bar";
    static constexpr std::string_view kTimeName = "Time";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kEffectName = "Effect";
    // Captions of the modes (appended to result tips) and the texts around them.
    static constexpr std::array<std::int32_t, 3> kModeCaptionTexts = {0, 1600014, 1600015};
    static constexpr std::int32_t kUsedText = 1600011;
    static constexpr std::int32_t kUsedTailText = 1600012;
    static constexpr std::int32_t kRefilledText = 1600004;
    static constexpr std::int32_t kRaisedText = 1600013;
    static constexpr std::int32_t kTitleText = 1600004;
    static constexpr std::int32_t kTitleTailText = 1000007;
    static constexpr std::int32_t kCaptionText = 1600003;
    static constexpr std::int32_t kHintMode1Text = 1600001;
    static constexpr std::int32_t kHintMode2Text = 1600002;
    static constexpr std::int32_t kHoursText = 1600005;
    static constexpr std::int32_t kMinutesText = 1600006;
    static constexpr std::int32_t kSecondsText = 1600007;
    static constexpr std::string_view kColourPrefix = "[ffd700]";
    static constexpr std::string_view kSeparator = " ";

    CModule3Cmd103Window();
    CModule3Cmd103Window(const CModule3Cmd103Window& other);

    // Stores mode and required amount; opens the window and asks for the
    // time when IsReady, else clears the state.
    void SetValues(std::int32_t mode, std::int32_t required);
    void SetFlag(std::uint8_t value) noexcept {
        if (forced_ != value) forced_ = value;
    }
    std::uint8_t GetFlag() const noexcept { return forced_; }
    // A cell item of row 2 is held, or the window is forced.
    bool IsReady() const;
    std::uint16_t GetCurrent();
    std::uint16_t GetMaximum();
    std::int32_t GetMode() const noexcept { return mode_; }
    std::uint16_t GetRequired() const noexcept { return required_; }
    float GetRemaining() const noexcept { return remaining_; }

    void Init() override;
    void Show() override;
    void Close() override;
    void ClearState();
    void SendRequest();
    void OnCmd103(std::string_view payload);
    void OnCmd104(std::string_view payload);
    void OnEffectFinished();
    // The timed close of module 19 command 30: the forced byte cleared, the
    // completion callback run once, the state cleared and the window closed.
    void CloseOnTimeout();
    void SetCompletion(std::function<void()> callback) { completion_ = std::move(callback); }
    static void OpenFromGuide();
    void AlignToModule19Window();

    const std::vector<CModule3Cmd103Cell>& GetCells() const noexcept { return cells_; }
    // The time label's text as last written; empty while hidden.
    std::string GetTimeText() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    void Refresh();
    void Tick();
    std::string ModeCaption() const;

    std::int32_t mode_ = 0;
    std::uint16_t required_ = 0;
    std::uint16_t current_ = 0;
    std::uint16_t maximum_ = 0;
    float remaining_ = 0.0f;
    float lastTick_ = 0.0f;
    std::uint8_t forced_ = 0;
    engine::Vector3 titleOffset_{60.0f, -154.0f, 0.0f};
    std::vector<CModule3Cmd103Cell> cells_;
    std::function<void()> completion_;
    engine::Ref<UILabel> currentLabel_;
    engine::Ref<UILabel> maximumLabel_;
    engine::Ref<UISlider> bar_;
    engine::Ref<UILabel> timeLabel_;
    engine::Ref<engine::GameObject> marker_;
    engine::Ref<UILabel> title_;
    engine::Ref<engine::GameObject> titleMarker_;
    engine::Ref<engine::GameObject> effect_;
    std::string request_;
};
