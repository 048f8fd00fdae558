/*
 * Holds the state of one throwing run and the names of the widgets, sprites and sounds it works
 * with. A run moves forward through its flags: play begins, the countdown ends, the gauge sweeps,
 * a press leaves a throw waiting for its release frame, and after three attempts a finale marks
 * the run finished. Disabling the object reports the result.
 */
#pragma once
// Mini-game kind 5: three throws against a power gauge that sweeps up and
// down. A press freezes the gauge and the current thrower throws; at its
// release frame the gauge level becomes a distance of 200 to 320, and the
// game is won when the three distances add up to more than 800.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "minigames/IMiniGame.h"

class CImageButton;
class UILabel;
class UISprite;
class UIWidget;

class CThrowingGame : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CThrowingGame, engine::MonoBehaviour)
public:
    static constexpr std::string_view kMusic = "minigame_throw";
    static constexpr std::string_view kStartSound = "throw_go";
    static constexpr std::string_view kShortSound = "throw_short";
    static constexpr std::string_view kLongSound = "throw_long";
    static constexpr std::string_view kPlayPanel = "PlayPanel";
    static constexpr std::string_view kSuccess = "Success";
    static constexpr std::string_view kFailure = "Failure";
    static constexpr std::string_view kBackdrop = "Backdrop";
    static constexpr std::array<std::string_view, 3> kDistanceLabels = {"Distance1", "Distance2", "Distance3"};
    static constexpr std::string_view kRemainingLabel = "Remaining";
    static constexpr std::array<std::string_view, 3> kThrowers = {"ThrowerA", "ThrowerB", "ThrowerC"};
    // Throwers, prefixes and first frames share one index: entry 0 of each belongs to ThrowerA.
    static constexpr std::array<std::string_view, 3> kThrowerPrefixes = {"throwA_", "throwB_", "throwC_"};
    static constexpr std::array<std::string_view, 3> kThrowerFirstFrames = {"throwA_00", "throwB_00", "throwC_00"};
    // Update compares the current sprite's name with these; an animation that shows none of them
    // leaves its throw without a distance.
    static constexpr std::array<std::string_view, 3> kReleaseFrames = {"throwA_03", "throwB_03", "throwC_03"};
    static constexpr std::string_view kThrowButton = "ThrowButton";
    static constexpr std::string_view kThrowButtonOver = "ThrowButton_over";
    // The order matters: segments_ is filled in it, and the first entry is the first to show as
    // the gauge rises.
    static constexpr std::array<std::string_view, 4> kGauges = {"GaugeSegment1", "GaugeSegment2", "GaugeSegment3",
                                                                "GaugeSegment4"};
    static constexpr std::string_view kSegmentPrefix = "GaugeSegment";
    static constexpr std::string_view kCountdown = "Countdown";
    // Each name stands for about one second; the last one also plays the start sound.
    static constexpr std::array<std::string_view, 4> kCountdownNames = {"count_3", "count_2", "count_1", "count_go"};
    static constexpr std::string_view kStartButton = "StartButton";
    static constexpr std::array<std::string_view, 3> kExitButtons = {"ExitButton1", "ExitButton2", "ExitButton3"};
    static constexpr std::string_view kDistanceUnit = "m";
    static constexpr std::string_view kDistanceBlank = "--";
    // The label's text only: change it together with kTarget, from which remaining_ starts.
    static constexpr std::string_view kRemainingStart = "800";
    static constexpr std::int32_t kAnimFps = 5;
    static constexpr std::int32_t kTarget = 800;
    // The length of a half sweep and also the gauge's top level, so a longer one would raise the
    // greatest distance above 320.
    static constexpr float kSweepSeconds = 0.5f;
    static constexpr float kFailureStep = 500.0f;

    // The gauge level's distance: 240 x level + 200, halves to even.
    static std::int32_t DistanceOf(float gaugeLevel);

    void TogglePause() override {}
    // Acts only in a frame where the left mouse button goes down, and returns to the state before
    // play.
    void Restart() override;
    void Close() override;

    void StartPlay();
    void CloseButton();
    // Input of the game's object: a press throws, hovering highlights the button.
    void OnPress(bool pressed);
    void OnHover(bool over);
    void OnPointerEnter();
    void OnPointerExit();
    // Runs when the thrower's animation finishes, not at its release frame.
    void NextAttempt();

    bool IsPlaying() const noexcept { return mode_; }
    std::int32_t GetAttempt() const noexcept { return attempt_; }
    float GetPower() const noexcept { return power_; }
    bool IsFalling() const noexcept { return falling_; }
    bool IsCountdownActive() const noexcept { return countdownActive_; }
    bool IsThrowReady() const noexcept { return throwReady_; }
    bool IsGaugeRunning() const noexcept { return gaugeRunning_; }
    bool IsThrowPending() const noexcept { return throwPending_; }
    bool IsFinished() const noexcept { return finished_; }
    std::int32_t GetTotalThrown() const noexcept { return totalThrown_; }
    std::int32_t GetRemaining() const noexcept { return remaining_; }
    const std::vector<float>& GetThresholds() const noexcept { return thresholds_; }
    const std::string& GetSavedMusic() const noexcept { return savedMusic_; }
    UISprite* GetCurrentThrower() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void FirstRun();
    void Init();
    void ResetRun();
    void PlacePanel();
    template <class T>
    T* BindWidget(std::string_view name, int depth);
    void EnsureAnimation(UISprite* thrower, std::string_view prefix);
    void UpdateSegments();
    void StepCountdown();
    void Throw();
    void ShowDistance(std::int32_t distance);
    void ChangeThrower(UISprite* next, std::string_view prefix);
    void SuccessFinale();
    void FailureFinale();
    void Wobble();

    bool firstRun_ = true;
    bool mode_ = false;
    // 1 to 3 while throwing; 4 once the third animation has ended.
    std::int32_t attempt_ = 1;
    // Seconds into the current half sweep, counting up in both directions; falling_ tells how to
    // read it as a level.
    float power_ = 0.0f;
    bool falling_ = false;
    // Cleared by a press and set again by NextAttempt, so power_ stands still in between.
    bool gaugeRunning_ = true;
    float level_ = 0.0f;
    std::int32_t totalThrown_ = 0;
    float wobbleAngle_ = 0.0f;
    bool wobbling_ = false;
    std::int32_t wobbleCount_ = 0;
    bool countdownActive_ = true;
    bool finished_ = false;
    float endDelayBackup_ = 0.0f;
    // Counts the second before the start screen's buttons are bound, then each second of the
    // countdown.
    float stepTimer_ = 1.0f;
    float endDelay_ = 3.0f;
    bool throwReady_ = true;
    // Below zero it sets throwReady_ and starts again at 3, in play or not.
    float throwCooldown_ = 2.0f;
    // Gates the button's hover sprite only; presses look at throwReady_.
    bool throwAllowed_ = true;
    bool hoverRemembered_ = false;
    std::string savedMusic_;
    // kTarget less totalThrown_, so it is negative when the game is won.
    std::int32_t remaining_ = kTarget;
    bool throwPending_ = false;
    // Five values serve four segments; the list is reversed at each end of the gauge.
    std::vector<float> thresholds_;
    std::vector<engine::Ref<UISprite>> segments_;
    engine::Vector3 panelPosition_;
    // The failure sprite drops 1017 units from here to failureTarget_, with x unchanged.
    engine::Vector3 failureStart_{0.5f, 999.5f, 0.0f};
    engine::Vector3 failureTarget_{0.5f, -17.5f, 0.0f};
    std::size_t countdownStep_ = 0;

    engine::Ref<engine::GameObject> playPanel_;
    engine::Ref<UISprite> success_;
    engine::Ref<UISprite> failure_;
    engine::Ref<UISprite> backdrop_;
    std::array<engine::Ref<UILabel>, 3> distanceLabels_;
    engine::Ref<UILabel> remainingLabel_;
    std::array<engine::Ref<UISprite>, 3> throwers_;
    engine::Ref<UISprite> throwButton_;
    engine::Ref<UISprite> countdown_;
    // Init sets it to the first thrower and ChangeThrower moves it on.
    engine::Ref<UISprite> current_;
    engine::Ref<UISprite> next_;
};
