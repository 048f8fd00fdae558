#pragma once
// The loading screen the resource preloader drives while the game's bundles
// arrive before the first play: a progress bar with its percentage, a tip
// line that changes while the bar shows, a story told line by line with a
// voice per line, a done marker and a continue button that runs the
// preloader again. It sits on the preloader's object and pulls its texts
// and the progress from it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CImageButton;
class CResourcePreloader;
class UILabel;
class UISlider;
class UISprite;

class CLoadingProgressView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLoadingProgressView, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "LoadingView";
    static constexpr float kRootDepth = -52.0f;
    // Children of the root.
    static constexpr std::string_view kNextButtonsName = "NextButtons";
    static constexpr std::string_view kNextButton1Name = "Next1";
    static constexpr std::string_view kNextButton2Name = "Next2";
    static constexpr std::string_view kStoryLabelName = "StoryLabel";
    static constexpr std::string_view kTipLabelName = "TipLabel";
    static constexpr std::string_view kBubbleName = "Bubble";
    static constexpr std::string_view kProgressPanelName = "ProgressPanel";
    static constexpr std::string_view kProgressBarName = "ProgressBar";
    static constexpr std::string_view kPercentLabelName = "PercentLabel";
    static constexpr std::string_view kDoneMarkerName = "DoneMarker";
    static constexpr std::string_view kContinueName = "Continue";
    static constexpr std::string_view kContinueButtonName = "Button";
    // The methods the next-line buttons name.
    static constexpr std::string_view kNextMethod1 = "NextStoryLine";
    static constexpr std::string_view kNextMethod2 = "SkipStoryLine";
    // Where a part waits while it is not shown, and the continue button when offered.
    static constexpr float kParkedOffset = 5000.0f;
    static constexpr float kOfferedZ = -5.0f;
    static constexpr float kFirstTipInterval = 0.1f;
    // A tip stays this many seconds per character.
    static constexpr float kTipSecondsPerCharacter = 0.5f;
    static constexpr std::int32_t kPercentSuffixText = 1000013;
    static constexpr std::int32_t kDoneText = 13;

    CLoadingProgressView() = default;
    CLoadingProgressView(const CLoadingProgressView& other);

    // Finds the controls of the loaded root; it ends hidden.
    void Bind();
    void SetVisible(bool on);
    void SetProgressVisible(bool on);
    // All bundles are there: the last story line, the done text and marker.
    void ShowDone();
    void ShowContinueButton();
    void ClearStoryText();
    const std::string& GetVoiceName() const noexcept { return voiceName_; }
    void SetVoiceName(std::string_view name) { voiceName_ = name; }

    // The next-line buttons: the next story line, or once done the hand-over.
    void NextStoryLine();
    void SkipStoryLine() { NextStoryLine(); }
    void NextTip();
    void OnContinuePressed();

    engine::GameObject* GetRoot() const { return root_.get(); }
    bool IsDone() const noexcept { return done_; }
    float GetTipInterval() const noexcept { return tipInterval_; }
    const std::string& GetPreviousVoice() const noexcept { return previousVoice_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static CResourcePreloader* Preloader();
    void ShowPercent(float progress);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<UILabel> storyLabel_;
    engine::Ref<UILabel> tipLabel_;
    engine::Ref<UISprite> bubble_;
    engine::Vector3 bubbleHome_{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> nextButtonObject_;
    engine::Ref<engine::GameObject> progressPanel_;
    engine::Ref<UISlider> progressBar_;
    engine::Ref<UILabel> percentLabel_;
    engine::Ref<engine::GameObject> doneMarker_;
    engine::Ref<engine::GameObject> continueObject_;
    engine::Ref<CImageButton> continueButton_;
    bool done_ = false;
    std::string voiceName_;
    float tipInterval_ = 0.0f;
    float tipTimer_ = 0.0f;
    std::string previousVoice_;
    // The percentage last written, so that a frame without change writes nothing.
    std::int32_t shownPercent_ = -1;
    int thirdEventToken_ = -1;
};
