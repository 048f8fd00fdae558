#pragma once
// Base of the toolkit's tweens: moves a value from `from` to `to` over
// `duration` seconds after `delay`, once, looping or back and forth, eased
// by `method`. When a pass ends it calls its finished callback (one,
// assigned) and sends `callWhenFinished` with itself to `eventReceiver`.

#include <functional>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class UITweener : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UITweener, engine::MonoBehaviour)
public:
    enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    using FinishedCallback = std::function<void(UITweener*)>;

    UITweener() = default;
    UITweener(const UITweener& other);

    Method method = Method::Linear;
    Style style = Style::Once;
    bool steeperCurves = false;
    // Unscaled time when set (the default), so that a paused game still animates its UI.
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string callWhenFinished;
    // Replaced, not added to, by an assignment.
    FinishedCallback onFinished;

    void set_style(int value) { style = static_cast<Style>(value < 0 || value > 2 ? 0 : value); }

    float factor() const noexcept { return factor_; }
    float amountPerDelta() const;
    Direction direction() const { return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward; }

    // Plays toward `to` (forward) or back toward `from`, from where it stands.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Back to the start of the current direction, without sampling.
    void Reset();
    // Applies the value at `factor` (0..1 of the way).
    void Sample(float factor, bool isFinished);

protected:
    void Update() override;

    // Applies the eased share of the way.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    // Sets up a new tween on `go` as the static Begin functions do.
    template <class T>
    static T* BeginTween(engine::GameObject* go, float duration) {
        T* comp = go->GetComponent<T>();
        if (!comp) comp = go->AddComponent<T>();
        comp->Restart(duration);
        return comp;
    }

private:
    void Restart(float newDuration);

    float amountPerDelta_ = 1.0f;
    float factor_ = 0.0f;
    float startTime_ = 0.0f;
    bool started_ = false;
};
