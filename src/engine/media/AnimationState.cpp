/*
 * Computes one clip's playback over time. Start, StopNow and FadeTo set the time, weight and fade
 * rate, and Advance then applies them step by step, fade first and time second. A fade that
 * reaches zero, or the end of a clip played once, finishes in StopNow, which resets the playback.
 */
#include "engine/media/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"

namespace engine {

AnimationState::AnimationState(Animation& owner, std::string name, std::shared_ptr<AnimationClip> clip)
    : owner_(&owner), name_(std::move(name)), clip_(std::move(clip)) {}

AnimationClip* AnimationState::clip() const {
    return clip_ && !clip_->IsDestroyed() ? clip_.get() : nullptr;
}

float AnimationState::length() const {
    const AnimationClip* c = clip();
    return c ? c->length() : 0.0f;
}

// Not wrapped to 0..1: a looped clip of 2 seconds at time 5 gives 2.5.
float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0.0f ? time_ / l : 0.0f;
}

void AnimationState::set_normalizedTime(float value) { time_ = value * length(); }

float AnimationState::normalizedSpeed() const {
    const float l = length();
    return l > 0.0f ? speed_ / l : 0.0f;
}

WrapMode AnimationState::EffectiveWrapMode() const {
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    if (owner_->wrapMode() != WrapMode::Default) return owner_->wrapMode();
    if (const AnimationClip* c = clip(); c && c->wrapMode() != WrapMode::Default) return c->wrapMode();
    return WrapMode::Once;
}

void AnimationState::Start() {
    // Reverse playback begins at the end, since Advance stops it at 0. A state already playing
    // keeps its time.
    if (!enabled_) time_ = speed_ < 0.0f ? length() : 0.0f;
    enabled_ = true;
    weight_ = 1.0f;
    fadeRate_ = 0.0f;
}

void AnimationState::StopNow() {
    enabled_ = false;
    time_ = 0.0f;
    weight_ = 0.0f;
    fadeRate_ = 0.0f;
}

void AnimationState::FadeTo(float target, float seconds) {
    fadeTarget_ = target;
    if (seconds <= 0.0f) {
        weight_ = target;
        fadeRate_ = 0.0f;
        if (target <= 0.0f) StopNow();
        return;
    }
    // From weight 0.25 to 1 in 0.5 seconds the rate is 0.75 / 0.5 = 1.5 per second.
    fadeRate_ = std::fabs(target - weight_) / seconds;
    // The weight is already at zero, so Advance would see no fade to finish and the state would
    // stay enabled.
    if (fadeRate_ == 0.0f && target <= 0.0f) StopNow();
}

void AnimationState::Advance(float dt) {
    if (!enabled_) return;
    if (fadeRate_ > 0.0f) {
        const float step = fadeRate_ * dt;
        // Clamping to the target makes the exact float comparison below reliable.
        weight_ = weight_ < fadeTarget_ ? std::min(fadeTarget_, weight_ + step) : std::max(fadeTarget_, weight_ - step);
        if (weight_ == fadeTarget_) {
            fadeRate_ = 0.0f;
            if (fadeTarget_ <= 0.0f) {
                StopNow();
                return;
            }
        }
    }
    time_ += dt * speed_;
    const WrapMode mode = EffectiveWrapMode();
    // In the other modes the time runs on past the length and the state stays enabled.
    if (mode == WrapMode::Once) {
        const float l = length();
        // A clip played once stops at its end, its time back at the start.
        if ((speed_ >= 0.0f && time_ >= l) || (speed_ < 0.0f && time_ <= 0.0f)) StopNow();
    }
}

}  // namespace engine
