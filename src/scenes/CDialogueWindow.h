#pragma once
// The window of a scripted conversation: one line at a time with the
// speaker's name, the text and its voice, and the auto and skip buttons. The
// event engine's dialogue handler hands it the event's token, reported when
// the player moves on: by a tap, or in auto mode once the reading time has
// passed and the voice has stopped, or in skip mode at once. The mode lives
// in the hub's mode controller, which reads the voice state from here.
// Boards and popups that cover the window suspend it; the drawer gesture
// taps it and slides its panel down and back.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "net/CRequestThrottle.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UILabel;
class UIWidget;

class CDialogueWindow : public CWindowBase, public CRequestThrottle::IStatusView {
    ENGINE_COMPONENT(CDialogueWindow, CWindowBase)
public:
    static constexpr std::string_view kFrameName = "Frame";
    static constexpr std::string_view kPanelName = "Panel";
    static constexpr std::string_view kSpeakerName = "Speaker";
    static constexpr std::string_view kLineName = "Line";
    static constexpr std::string_view kAutoButtonName = "AutoButton";
    static constexpr std::string_view kSkipButtonName = "SkipButton";
    static constexpr std::string_view kContinueMarkerName = "ContinueMarker";
    static constexpr std::string_view kVoicePrefix = "voice_";
    static constexpr std::string_view kNamePlaceholder = "{name}";
    static constexpr std::string_view kAutoOffSprite = "btn_auto_off";
    static constexpr std::string_view kAutoOnSprite = "btn_auto_on";
    static constexpr std::string_view kSkipOffSprite = "btn_skip_off";
    static constexpr std::string_view kSkipOnSprite = "btn_skip_on";
    static constexpr std::uint16_t kOwnNameSpeaker = 0xFFFF;
    static constexpr float kPanelLoweredY = -230.0f;
    static constexpr float kPanelTweenSeconds = 0.1f;
    static constexpr float kButtonZ = -0.5f;

    CDialogueWindow();
    CDialogueWindow(const CDialogueWindow& other);

    // Reading time of a line of `characters` characters: base + characters
    // x per character + 1 s, by the text speed setting.
    static float ReadingTime(std::size_t characters);

    void ShowLine(std::int32_t speakerId, std::int32_t lineId);
    void SetToken(std::int32_t token);
    std::int32_t GetPendingToken() const noexcept { return pendingToken_; }
    void OnTap();
    void AdvanceIfPending();
    void Advance();

    // Finds the parts under the root and wires the buttons.
    void Bind();
    void BindEvents() override;
    void Open();
    void SetButtonsVisible(bool show);
    void ShowButtons();
    void HideButtons() override;
    void ToggleAuto();
    void ToggleSkip();
    void RefreshModeButtons() override;

    void PlayVoice();
    void StopVoice();
    bool IsVoicePlaying() override;
    const std::string& GetVoiceName() const noexcept override { return voiceName_; }
    void SetVoiceName(std::string_view name) { voiceName_ = std::string(name); }
    // The voice was started (or seen playing) since the sound manager last
    // let go of its clip.
    bool HasVoiceStarted() const noexcept override { return voiceStarted_; }
    // The sound manager lets go of the voice's clip.
    void ClearVoiceStarted() noexcept { voiceStarted_ = false; }

    bool IsSuspended() const noexcept { return suspended_; }
    void SetSuspended(bool suspended) noexcept {
        if (suspended != suspended_) suspended_ = suspended;
    }
    void Suspend() noexcept { SetSuspended(true); }

    bool IsPanelLowered() const;
    bool IsPanelMoving() const;
    void TogglePanel();
    void RaisePanel();

    float GetLineDuration() const noexcept { return lineDuration_; }
    std::int32_t GetDebugLineId() const noexcept;
    bool AreButtonsShown() const noexcept { return buttonsShown_; }
    UILabel* GetSpeakerLabel() const { return speakerLabel_.get(); }
    UILabel* GetLineLabel() const { return lineLabel_.get(); }


protected:
    void Awake() override;
    void Update() override;

private:
    CRequestThrottle* ModeController();
    std::int32_t Mode();
    void SetSpeaker(std::int32_t speakerId);
    void SetLine(std::int32_t lineId);

    engine::Ref<UILabel> speakerLabel_;
    engine::Ref<UILabel> lineLabel_;
    std::int32_t pendingToken_ = 0;
    std::int32_t debugLineId_ = 0;
    float lineDuration_ = 0.0f;
    bool suspended_ = false;
    bool buttonsShown_ = true;
    engine::Ref<CImageButton> autoButton_;
    engine::Ref<CImageButton> skipButton_;
    engine::Ref<UIWidget> continueMarker_;
    engine::Ref<engine::GameObject> panel_;
    std::string voiceName_;
    bool voiceStarted_ = false;
};
