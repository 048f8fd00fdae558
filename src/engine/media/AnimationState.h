#pragma once
// One clip of an Animation component as it plays: its time, speed, weight
// and wrap mode. The component owns its states.

#include <memory>
#include <string>

#include "engine/media/WrapMode.h"

namespace engine {

class Animation;
class AnimationClip;

enum class AnimationBlendMode { Blend = 0, Additive = 1 };

class AnimationState {
public:
    AnimationState(Animation& owner, std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const noexcept { return name_; }
    AnimationClip* clip() const;
    float length() const;
    // Seconds since the state started; keeps growing while a looped clip plays.
    float time() const noexcept { return time_; }
    void set_time(float value) noexcept { time_ = value; }
    float normalizedTime() const;
    void set_normalizedTime(float value);
    float speed() const noexcept { return speed_; }
    void set_speed(float value) noexcept { speed_ = value; }
    float normalizedSpeed() const;
    float weight() const noexcept { return weight_; }
    void set_weight(float value) noexcept { weight_ = value; }
    // Enabled means playing.
    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value) noexcept { enabled_ = value; }
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void set_wrapMode(WrapMode value) noexcept { wrapMode_ = value; }
    // The mode in force: the state's own, else the component's, else the clip's; Once by default.
    WrapMode EffectiveWrapMode() const;
    int layer() const noexcept { return layer_; }
    void set_layer(int value) noexcept { layer_ = value; }
    AnimationBlendMode blendMode() const noexcept { return blendMode_; }
    void set_blendMode(AnimationBlendMode value) noexcept { blendMode_ = value; }

private:
    friend class Animation;

    void Start();
    void StopNow();
    void FadeTo(float target, float seconds);
    void Advance(float dt);

    Animation* owner_;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    float fadeTarget_ = 1.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 when not fading
    bool enabled_ = false;
    WrapMode wrapMode_ = WrapMode::Default;
    int layer_ = 0;
    AnimationBlendMode blendMode_ = AnimationBlendMode::Blend;
};

}  // namespace engine
