#pragma once
// The in-game chat window of module 22: a log of lines, a message input, an
// addressee input, a public/private channel selector, a send button, a
// scroll bar, a resize grip and an indicator that blinks while the panel is
// closed and unread lines exist. Lines go out as 22/2 (public) or 22/4
// (private) and come back, like every received line, through OnListMessage.
// The screen sits in the game scene and finds its parts by name at start;
// the hub holds it and shows it with the game interface. Its Update sleeps
// while no timer counts and nothing it looks at changes; awake for a timer,
// it looks again only after such a change.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/KeptFind.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/World.h"
#include "toolkit/UIValueWatcher.h"

class CChatInputBox;
class CChatLogList;
class CTabList;
class UIInput;
class UILabel;
class UISlider;
class UISprite;
namespace engine {
class BoxCollider;
}

class CDragListScreen : public UIValueWatcher {
    ENGINE_COMPONENT(CDragListScreen, UIValueWatcher)
public:
    static constexpr std::uint8_t kModule = 22;
    static constexpr std::uint8_t kPublicCommand = 2;
    static constexpr std::uint8_t kPrivateCommand = 4;
    static constexpr std::int32_t kLocalLineType = 5;
    // One byte carries each length.
    static constexpr std::size_t kMaxFieldBytes = 255;

    static constexpr std::int32_t kLineEndText = 600010;
    static constexpr std::int32_t kType9Text = 600011;
    static constexpr std::int32_t kSystemText = 600012;
    static constexpr std::int32_t kPublicText = 600013;
    static constexpr std::int32_t kPrivateText = 600014;
    static constexpr std::int32_t kSenderEndText = 600015;
    static constexpr std::int32_t kOwnNameText = 600001;
    static constexpr std::int32_t kTargetPlaceholderText = 600002;
    static constexpr std::int32_t kMessagePlaceholderText = 600003;

    // Object names of the window.
    static constexpr std::string_view kScreenName = "ChatScreen";
    static constexpr std::string_view kListRootName = "ChatListRoot";
    static constexpr std::string_view kLogLabelName = "ChatLogLabel";
    static constexpr std::string_view kInputLabelName = "ChatInputLabel";
    static constexpr std::string_view kMessageInputName = "ChatInput";
    static constexpr std::string_view kScrollBarName = "ChatScrollBar";
    static constexpr std::string_view kScrollThumbName = "ChatScrollThumb";
    static constexpr std::string_view kScrollTrackName = "ChatScrollTrack";
    static constexpr std::string_view kChannelTabsName = "ChatChannels";
    static constexpr std::string_view kTargetInputName = "ChatTarget";
    static constexpr std::string_view kThirdLabelName = "ChatTitleLabel";
    static constexpr std::string_view kIndicatorName = "ChatIndicator";
    static constexpr std::string_view kPanelName = "ChatPanel";
    static constexpr std::string_view kSecondTweenName = "ChatToolbar";
    static constexpr std::string_view kGripName = "ChatResizeGrip";
    static constexpr std::string_view kGripScaleTargetName = "ChatBackground";
    static constexpr std::string_view kGripMoveTargetName = "ChatInputRow";
    // While either exists the window sits behind them.
    static constexpr std::string_view kCoverName1 = "BattleRoot(Clone)";
    static constexpr std::string_view kCoverName2 = "ItemRevealWindow(Clone)";

    static constexpr std::string_view kPublicItem = "ChatPublic";
    static constexpr std::string_view kPrivateItem = "ChatPrivate";
    static constexpr std::string_view kIndicatorNormal = "chat_mark";
    static constexpr std::string_view kIndicatorHighlight = "chat_mark_lit";
    // A line whose sender can be picked has the marker at this character.
    static constexpr std::string_view kNameMarker = ">";
    static constexpr std::size_t kNameMarkerAt = 12;
    static constexpr std::string_view kNameEnd = ":";
    static constexpr std::string_view kLineSeparator = "\n";

    static constexpr float kFrontZ = -9.0f;
    static constexpr float kBackZ = 10.0f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kDoubleTapSeconds = 0.3f;
    static constexpr float kThumbOffset = -5.5f;

    // Every received line (a module 22 command, or 5 for local lines):
    // formatted, then added to the log.
    void OnListMessage(std::int32_t type, const std::string& sender, std::string& text, bool update);
    // The text becomes its formatted line; every line marks the log unread.
    void FormatLine(std::int32_t type, const std::string& sender, std::string& text);
    // Sends one typed line; the text becomes its formatted line.
    void SendChat(std::string& text);
    // True when the addressee is empty or the placeholder (the selector is
    // back on public then).
    bool ValidateTarget();

    // Handlers called by name from the window's buttons and colliders.
    void OnSendButton();
    void OnLogTap();
    void ClearLog();
    void SelectPrivate();
    void SetAutoFront(bool flag);
    void ScrollUp();
    void ScrollDown();

    void ApplyFront(bool front);
    void CheckCovered();

    // The log and the scroll bar in step.
    void UpdateScrollBar();
    void PollScroll();
    void ScrollFromSlider(float value);
    void Resize(float dx, float dy);

    bool IsUnread() const noexcept { return unread_; }
    CChatLogList* GetLogList() const { return logList_.get(); }
    CTabList* GetChannelTabs() const { return channelTabs_.get(); }
    UIInput* GetTargetInput() const { return targetInput_.get(); }
    UIInput* GetMessageInput() const { return messageInput_.get(); }
    UISprite* GetIndicator() const { return indicatorSprite_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindParts();
    void SetUpResizeHandle();
    // Every look of the frame: Tick, then the panel's place.
    [[gnu::cold]] void LookAround();
    void Tick();
    [[gnu::cold]] void SwitchIndicator();
    void CheckPanelOpen();
    void PickNameAtTouch();
    static engine::GameObject* Require(std::string_view name);
    // Grows with every change besides a value the slider or the log reports
    // (UIValueWatcher's mark) that could give one of the frame's looks
    // something to do: a scene change, a move of a transform.
    static std::uint64_t LookedAtChanges();

    // What a frame with nothing to look at again reads, together beside the
    // value mark (the small ones first, in the room the mark leaves).
    bool unread_ = false;
    bool autoFront_ = true;
    std::int32_t panelSeenOpen_ = 0;
    // kBlinkSeconds, read from here: a constant of the program's own would
    // be one more line for the frame to fetch.
    float blinkSeconds_ = kBlinkSeconds;
    static constexpr std::uint64_t kUnsettled = ~std::uint64_t{0};
    // LookedAtChanges() after a run of the looks that found the state as
    // they leave it (kUnsettled when it did not, or since SetAutoFront).
    std::uint64_t settledAt_ = kUnsettled;
    float tapTimer_ = 0.0f;
    float blinkTimer_ = 0.0f;
    engine::Ref<UISprite> indicatorSprite_;
    engine::Ref<UILabel> logLabel_;
    engine::Ref<engine::BoxCollider> listCollider_;
    engine::Ref<CChatLogList> logList_;
    engine::Ref<UILabel> inputLabel_;
    engine::Ref<engine::GameObject> messageInputObject_;
    engine::Ref<UIInput> messageInput_;
    engine::Ref<engine::BoxCollider> scrollCollider_;
    engine::Ref<UISlider> scrollSlider_;
    engine::Ref<engine::GameObject> scrollThumb_;
    engine::Ref<engine::GameObject> scrollTrack_;
    engine::Ref<CTabList> channelTabs_;
    engine::Ref<UIInput> targetInput_;
    float lastListScroll_ = 0.0f;
    float lastSliderValue_ = 0.0f;
    engine::Ref<CChatInputBox> chatInput_;
    engine::Ref<engine::GameObject> panelObject_;
    engine::Ref<engine::GameObject> secondTweenObject_;
    // The covering windows, looked for every frame while the front is automatic.
    engine::KeptFind cover1_, cover2_;
    // Where and when both covers were last found absent.
    const engine::World* uncoveredWorld_ = nullptr;
    std::uint64_t uncoveredAt_ = 0;
    engine::Ref<engine::BoxCollider> pickCollider_;
    engine::Ref<engine::Transform> listRootTransform_;
    std::string message_;
};
