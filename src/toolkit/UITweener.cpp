/*
 * Advances a tween's progress factor_ on each Update, shapes it with an easing curve and hands the
 * result to the subclass through OnUpdate. The sign of amountPerDelta_ holds the direction, while
 * its size is derived again from duration as the tween moves. Play and Toggle change only the
 * direction and enable the component, so motion goes on from the current factor_. Reset and
 * Restart also clear started_, which makes the next Update wait out delay again.
 */
#include "toolkit/UITweener.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/objects/Fields.h"
#include "engine/objects/Time.h"

using namespace engine;

ENGINE_REGISTER(UITweener, ENGINE_METHOD(PlayForward), ENGINE_METHOD(PlayReverse),
                ENGINE_METHOD(Toggle), ENGINE_METHOD(Reset));
ENGINE_FIELDS(UITweener, ENGINE_FIELD(duration), ENGINE_FIELD(ignoreTimeScale), ENGINE_FIELD(style));

// started_ and startTime_ are left at their defaults, so a copy waits out its own delay even if
// the original is midway, while its progress is taken over.
UITweener::UITweener(const UITweener& other)
    : MonoBehaviour(other),
      method(other.method),
      style(other.style),
      steeperCurves(other.steeperCurves),
      ignoreTimeScale(other.ignoreTimeScale),
      delay(other.delay),
      duration(other.duration),
      tweenGroup(other.tweenGroup),
      eventReceiver(other.eventReceiver),
      callWhenFinished(other.callWhenFinished),
      onFinished(other.onFinished),
      amountPerDelta_(other.amountPerDelta_),
      factor_(other.factor_) {}

float UITweener::amountPerDelta() const {
    // Division by zero is avoided with a rate of 1000 per second: a 0.016 s frame moves 16, past
    // either end at once.
    if (duration <= 0.0f) return amountPerDelta_ < 0.0f ? -1000.0f : 1000.0f;
    const float mag = 1.0f / duration;
    return amountPerDelta_ < 0.0f ? -mag : mag;
}

void UITweener::Update() {
    const float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    if (!started_) {
        started_ = true;
        startTime_ = now + delay;
    }
    if (now < startTime_) return;

    const float apd = amountPerDelta();
    amountPerDelta_ = apd;
    factor_ += apd * delta;

    if (style == Style::Loop) {
        if (factor_ > 1.0f) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // Overshoot is folded back: 1.2 becomes 0.8 and the direction turns, while -0.2 in the
        // branch below becomes 0.2.
        if (factor_ > 1.0f) {
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            amountPerDelta_ = -amountPerDelta_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amountPerDelta_ = -amountPerDelta_;
        }
    }

    if (style == Style::Once && (factor_ > 1.0f || factor_ < 0.0f)) {
        factor_ = Mathf::Clamp01(factor_);
        Sample(factor_, true);
        // A callback may restart the tween; only a tween still at its end stops.
        const float endFactor = factor_;
        const float endDirection = amountPerDelta_;
        if (onFinished) {
            // The copy keeps the function alive if the callback assigns onFinished or restarts the
            // tween, which clears it.
            FinishedCallback callback = onFinished;
            callback(this);
        }
        if (GameObject* receiver = eventReceiver.get(); receiver && !callWhenFinished.empty())
            receiver->SendMessage(callWhenFinished, static_cast<UITweener*>(this),
                                  SendMessageOptions::DontRequireReceiver);
        // Play(false) from a callback at factor 1 flips the sign, so the tween stays enabled and
        // runs back.
        if (factor_ == endFactor && amountPerDelta_ == endDirection &&
            ((endFactor == 1.0f && endDirection > 0.0f) || (endFactor == 0.0f && endDirection < 0.0f)))
            set_enabled(false);
    } else {
        Sample(factor_, false);
    }
}

void UITweener::Sample(float f, bool isFinished) {
    float val = Mathf::Clamp01(f);
    switch (method) {
        case Method::EaseIn:
            val = 1.0f - std::sin(0.5f * Mathf::PI * (1.0f - val));
            if (steeperCurves) val *= val;
            break;
        case Method::EaseOut:
            val = std::sin(0.5f * Mathf::PI * val);
            if (steeperCurves) val = 1.0f - (1.0f - val) * (1.0f - val);
            break;
        case Method::EaseInOut: {
            const float twoPi = Mathf::PI * 2.0f;
            val = val - std::sin(val * twoPi) / twoPi;
            // The share is spread to -1..1, bent toward both ends and mapped back: an input of
            // 0.25, eased to about 0.091, becomes -0.818 and ends near 0.017.
            if (steeperCurves) {
                val = val * 2.0f - 1.0f;
                const float sign = Mathf::Sign(val);
                val = 1.0f - Mathf::Abs(val);
                val = 1.0f - val * val;
                val = sign * val * 0.5f + 0.5f;
            }
            break;
        }
        case Method::BounceIn:
        case Method::BounceOut: {
            auto bounce = [](float v) {
                if (v < 0.363636f) return 7.5685f * v * v;
                if (v < 0.727272f) { v -= 0.545454f; return 7.5625f * v * v + 0.75f; }
                if (v < 0.90909f) { v -= 0.818181f; return 7.5625f * v * v + 0.9375f; }
                v -= 0.9545454f;
                return 7.5625f * v * v + 0.984375f;
            };
            // BounceIn is BounceOut mirrored in time and value, so the one curve serves both.
            val = method == Method::BounceOut ? bounce(val) : 1.0f - bounce(1.0f - val);
            break;
        }
        case Method::Linear: break;
    }
    OnUpdate(val, isFinished);
}

void UITweener::Play(bool forward) {
    amountPerDelta_ = Mathf::Abs(amountPerDelta());
    if (!forward) amountPerDelta_ = -amountPerDelta_;
    set_enabled(true);
}

void UITweener::Toggle() {
    // Midway, at 0.4 for instance, the direction flips; at 0 there is nothing to go back to, so
    // forward is forced whatever the sign was.
    if (factor_ > 0.0f) amountPerDelta_ = -amountPerDelta();
    else amountPerDelta_ = Mathf::Abs(amountPerDelta());
    set_enabled(true);
}

void UITweener::Reset() {
    started_ = false;
    factor_ = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void UITweener::Restart(float newDuration) {
    started_ = false;
    duration = newDuration;
    factor_ = 0.0f;
    amountPerDelta_ = Mathf::Abs(amountPerDelta());
    style = Style::Once;
    eventReceiver = nullptr;
    callWhenFinished.clear();
    onFinished = nullptr;
    set_enabled(true);
    // A zero duration needs no Update: the end value is applied now, and since the callback and
    // receiver were just cleared, nobody is told.
    if (newDuration <= 0.0f) {
        Sample(1.0f, true);
        set_enabled(false);
    }
}
