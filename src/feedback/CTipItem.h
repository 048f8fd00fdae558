/*
 * Holds the state of one tip and the timings and distances of its movement. An owner calls Setup,
 * then Begin with a starting phase, then Tick until IsDone; the phase, its start time and the
 * current tween tie these calls together. The references are checked before use, so the prefab may
 * lack a label or a panel.
 */
#pragma once
// One tip on screen: its text rises, holds, rises again while fading and
// reports that it is done (a queued tip), or rises once slowly (an amount
// tip). The tip manager drives it each frame and destroys it when done.

#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "toolkit/UITweener.h"

class TweenPosition;
class UILabel;
class UIPanel;

class CTipItem : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTipItem, engine::MonoBehaviour)
public:
    static constexpr std::string_view kTextLabelPath = "Text";
    static constexpr std::string_view kFontLabelPath = "FontSource";
    static constexpr float kRiseSeconds = 0.4f;
    static constexpr float kRiseHeight = 24.0f;
    static constexpr float kAmountRiseHeight = 6.0f;
    // Taken off the panel's alpha per Tick during kFadeRise, once fadeDelaySeconds have passed.
    static constexpr float kFadeStep = 0.05f;
    static constexpr int kDefaultPivot = 4;
    static constexpr engine::Vector3 kDefaultPosition{0.0f, 105.0f, -80.0f};
    static constexpr engine::Vector3 kDefaultScale{18.0f, 18.0f, 1.0f};

    // kFirstRise leads to kHold and then kFadeRise; kAmountRise stands alone, with no hold or
    // fade.
    enum EPhase : int { kIdle = 0, kFirstRise = 1, kHold = 2, kFadeRise = 3, kAmountRise = 4 };

    // Constant members that are not static rule out assigning one item to another.
    const float waitSeconds = 1.0f;
    const float amountRiseSeconds = 2.0f;
    const float fadeDelaySeconds = 0.2f;

    CTipItem() = default;
    CTipItem(const CTipItem& other);

    void Setup(std::string_view text, UITweener::FinishedCallback finishCallback);
    void Setup(std::string_view text, UITweener::FinishedCallback finishCallback, int pivot,
               const engine::Vector3& position, const engine::Vector3& scale);
    // 1: the font of the prefab's second label; else the default font.
    void SetFont(int fontChoice);
    void Begin(int phase);
    void Tick();
    void OnRiseFinished(UITweener* tween);
    void OnTweenFinished(UITweener* tween);

    bool IsDone() const noexcept { return done_; }
    void SetDone(bool done) noexcept { done_ = done; }
    const std::string& GetText() const noexcept { return text_; }
    TweenPosition* GetTween() const;
    int GetPhase() const noexcept { return phase_; }
    void SetPhase(int phase);
    bool GetHoldDuringBattle() const noexcept { return holdDuringBattle_; }
    void SetHoldDuringBattle(bool hold) noexcept { holdDuringBattle_ = hold; }
    bool IsStarted() const noexcept { return started_; }
    void SetStarted(bool started) noexcept { started_ = started; }
    UILabel* GetTextLabel();
    engine::GameObject* GetTipObject() const { return tipObject_.get(); }

protected:
    void Awake() override;

private:
    void StartRise(float duration, float height, UITweener::FinishedCallback onFinished);

    engine::Ref<engine::GameObject> tipObject_;
    engine::Ref<UIPanel> panel_;
    engine::Ref<UILabel> textLabel_;
    engine::Ref<UILabel> fontLabel_;
    // Set by Begin when the object exists; the tip manager begins the queue's head only while this
    // is false.
    bool started_ = false;
    int phase_ = kIdle;
    // The item's own copy, written to the label when a rise starts; the tip manager also compares
    // it to drop repeats.
    std::string text_;
    UITweener::FinishedCallback finishCallback_;
    // Real time in seconds since start-up; set for kHold, kFadeRise and kAmountRise, not for
    // kFirstRise.
    float phaseStartTime_ = 0.0f;
    engine::Ref<TweenPosition> tween_;
    bool done_ = false;
    // Matters only before the start: a tip already rising goes on when a battle appears.
    bool holdDuringBattle_ = false;
};
