#pragma once
// The options window: the three sound switches and volumes, the message
// speed, the first notice switch (the other four in its sub-panel), the
// account text, three links, return to start, the quit prompt, the social
// login, and the binding-code panel with its message 3/105. The hub makes it
// on a child object and keeps it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CImageButton;
class CNoticeSwitchPanel;
class UILabel;
class UIPanel;
class UIScrollBar;

class COptionsWindow : public CWindowBase {
    ENGINE_COMPONENT(COptionsWindow, CWindowBase)
public:
    static constexpr std::int32_t kResetReason = 3;

    // Controls below the root.
    static constexpr std::string_view kAnchorA = "AnchorA";
    static constexpr std::string_view kAnchorB = "AnchorB";
    static constexpr std::string_view kMusicCheckbox = "MusicCheckbox";
    static constexpr std::string_view kEffectsCheckbox = "EffectsCheckbox";
    static constexpr std::string_view kVoiceCheckbox = "VoiceCheckbox";
    static constexpr std::string_view kCheckboxMethod = "OnSoundCheckbox";
    static constexpr std::string_view kCloseButton1 = "CloseButton";
    static constexpr std::string_view kCloseButton2 = "CloseButton2";
    static constexpr std::string_view kReturnButton = "ReturnButton";
    static constexpr std::string_view kQuitButton = "QuitButton";
    static constexpr std::string_view kSocialButton = "SocialButton";
    static constexpr std::string_view kLinkButton1 = "LinkButton1";
    static constexpr std::string_view kLinkButton2 = "LinkButton2";
    static constexpr std::string_view kLinkButton3 = "LinkButton3";
    static constexpr std::string_view kMusicBar = "MusicBar";
    static constexpr std::string_view kEffectsBar = "EffectsBar";
    static constexpr std::string_view kVoiceBar = "VoiceBar";
    static constexpr std::string_view kTrackSuffix = "Track";
    static constexpr std::string_view kCapSuffix = "Cap";
    static constexpr std::string_view kSpeedPanel = "SpeedPanel";
    static constexpr std::string_view kSpeedBar = "SpeedBar";
    static constexpr std::string_view kSpeedTrack = "SpeedTrack";
    static constexpr std::string_view kSpeedCap = "SpeedCap";
    static constexpr std::string_view kSpeedLabel = "SpeedLabel";
    static constexpr std::string_view kFirstSwitchPanel = "FirstSwitchPanel";
    static constexpr std::string_view kFirstSwitchBar = "FirstSwitchBar";
    static constexpr std::string_view kSwitchPanelButton = "SwitchPanelButton";
    static constexpr std::string_view kInfoLabel = "InfoLabel";
    static constexpr std::string_view kInfoPrefix = "Notice: ";
    static constexpr std::string_view kAccountLabel = "AccountLabel";
    // The binding-code panel.
    static constexpr std::string_view kCodeButton = "CodeButton";
    static constexpr std::string_view kCodePanel = "CodePanel";
    static constexpr std::string_view kCodeInput = "CodeInput";
    static constexpr std::string_view kOwnCodeLabel = "OwnCode";
    static constexpr std::string_view kCodeStatusLabel = "CodeStatus";
    static constexpr std::string_view kCodeCloseButton1 = "CodeClose";
    static constexpr std::string_view kCodeCloseButton2 = "CodeCancel";
    static constexpr std::string_view kCodeSubmitButton = "CodeSubmit";
    static constexpr std::string_view kTickMethod = "TickCodeLock";
    // Configuration texts: the links, the code pattern (a match refuses a
    // code) and the code that stands for none bound.
    static constexpr std::string_view kLink1 = "https://www.example.com/support";
    static constexpr std::string_view kLink2 = "https://www.example.com/community";
    static constexpr std::string_view kLink3Prefix = "https://www.example.com/player?account=";
    static constexpr std::string_view kLink3Infix = "&name=";
    static constexpr std::string_view kCodePattern = "[^A-Z0-9]";
    static constexpr std::string_view kPlaceholderCode = "0000000";
    static constexpr std::string_view kLogPrefix = "options window: ";
    static constexpr std::size_t kCodeLength = 7;
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kCommand = 105;
    static constexpr float kTickSeconds = 60.0f;
    static constexpr float kLockMinutes = 60.0f;
    static constexpr std::int32_t kStatusCap = 60;
    static constexpr std::uint8_t kShownFailures = 8;
    // Text ids of the code panel's tips and status.
    static constexpr std::int32_t kNoDataText = 2410001;
    static constexpr std::int32_t kPendingText = 2410002;
    static constexpr std::int32_t kLockedText = 2410003;
    static constexpr std::int32_t kLengthText = 2410004;
    static constexpr std::int32_t kEmptyText = 2410005;
    static constexpr std::int32_t kSameBoundText = 2410006;
    static constexpr std::int32_t kPatternText = 2410007;
    static constexpr std::int32_t kOwnCodeText = 2410008;
    static constexpr std::int32_t kLockPrefixText = 2410009;
    static constexpr std::int32_t kLockSuffixText = 2410010;
    static constexpr std::int32_t kFailPrefixText = 2410011;
    static constexpr std::int32_t kFailSuffixText = 2410012;
    static constexpr std::int32_t kAcceptedText = 2410013;
    static constexpr std::int32_t kRejectedText = 2410014;
    static constexpr std::int32_t kRefusedText = 2410015;

    COptionsWindow();
    COptionsWindow(const COptionsWindow& other);
    ~COptionsWindow() override;

    // The main controller's reset of every manager and window, when it exists.
    static void ResetGame();

    void Init() override;
    void Show() override;
    void Close() override;

    void SetSocialButtonVisible(bool visible);
    void OnSoundCheckbox(std::int32_t which);
    void OnBarChange(UIScrollBar* bar);
    void OnBarDragFinished();
    void ToggleSwitchPanel();
    void OpenQuitPrompt();
    void StartSocialLogin();
    void OpenLink1();
    void OpenLink2();
    void OpenPlayerLink();

    // -1 below two steps or without a bar; else the step the value falls in.
    static std::int32_t GetStepIndex(const UIScrollBar* bar, std::int32_t steps);
    std::int32_t GetStepIndexByName(std::string_view bar, std::int32_t steps) const;
    void RefreshSpeedLabel();
    void RefreshFirstSwitch();

    // The binding-code panel.
    void OpenCodePanel();
    void CloseCodePanel();
    void SubmitCode();
    void OnCodeMessage(std::string_view message);
    void ResetCodeData();
    void TickCodeLock();
    void RefreshCodeStatus();
    void SetCodeInputEnabled(bool enable);

    // The code in upper case (letters without regard to the device's
    // language); characters beyond one byte stay as they are.
    static std::string ToUpperInvariant(std::string_view text);

    const std::string& GetOwnCode() const noexcept { return ownCode_; }
    const std::string& GetBoundCode() const noexcept { return boundCode_; }
    std::uint8_t GetFailureCount() const noexcept { return failureCount_; }
    float GetLockMinutes() const noexcept { return lockMinutes_; }
    bool IsRequestPending() const noexcept { return requestPending_; }
    bool HasCodeData() const noexcept { return codeDataReceived_; }
    bool IsDragging() const noexcept { return dragging_; }
    CNoticeSwitchPanel* GetSwitchPanel() const noexcept { return switchPanel_.get(); }

protected:
    void Update() override;

private:
    engine::GameObject* Child(std::string_view name) const;
    template <class T>
    T* ChildComponent(std::string_view name) const;
    void BindControls();
    bool IsCheckboxOn(std::string_view name) const;
    void SetCheckbox(std::string_view name, bool on);
    float GetBarValue(std::string_view name) const;
    void SetBarValue(UIScrollBar* bar, float value);
    void BindBar(UIScrollBar* bar);
    void ShowAccountText();
    void UpdateBarCaps();
    void UpdateBarCap(UIScrollBar* bar, engine::GameObject* track, engine::GameObject* cap);
    void SyncSwitchThumbs();
    bool IsCodeBound() const;
    void OnCodeData(std::string_view message);
    void OnCodeAccepted();
    void OnCodeRejected();
    void OnCodeRefused();
    void ShowTip(std::int32_t textId) const;

    bool dragging_ = false;
    engine::Ref<engine::GameObject> codePanel_;
    engine::Ref<UILabel> codeInputLabel_;
    engine::Ref<UILabel> ownCodeLabel_;
    engine::Ref<UILabel> codeStatusLabel_;
    engine::Ref<CImageButton> submitButton_;
    std::string ownCode_;
    std::string boundCode_;
    std::uint8_t failureCount_ = 0;
    float lockMinutes_ = 0.0f;
    bool requestPending_ = false;
    engine::Ref<engine::GameObject> anchorA_;
    engine::Ref<engine::GameObject> anchorB_;
    engine::Ref<UIPanel> speedPanel_;
    engine::Ref<UIScrollBar> speedBar_;
    engine::Ref<UIPanel> firstSwitchPanel_;
    std::unique_ptr<CNoticeSwitchPanel> switchPanel_;
    engine::Ref<UIScrollBar> activeBar_;
    bool codeDataReceived_ = false;
    // The code last submitted: what an acceptance binds.
    std::string submittedCode_;
    // Bars set by the window itself report no change.
    bool settingBars_ = false;
    // A root was attached and its controls are not bound yet.
    bool startPending_ = false;
};
