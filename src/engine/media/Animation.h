#pragma once
// Plays clips by name on its object. Nothing moves; the states' times
// advance with the scaled clock so that the game and tests see playback.
// With playAutomatically on, the default clip starts once the component is
// enabled on an active object (at the start of the next frame).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AnimationState.h"
#include "engine/objects/Behaviour.h"
#include "engine/media/WrapMode.h"

namespace engine {

class AnimationClip;
class WorldSystems;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

class Animation : public Behaviour {
    ENGINE_COMPONENT(Animation, Behaviour)
public:
    Animation() = default;
    Animation(const Animation& other);
    ~Animation() override;

    // The default clip.
    AnimationClip* clip() const;
    void set_clip(std::shared_ptr<AnimationClip> clip);
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    // Also sets every state's wrap mode.
    void set_wrapMode(WrapMode value);
    bool playAutomatically() const noexcept { return playAutomatically_; }
    void set_playAutomatically(bool value) noexcept { playAutomatically_ = value; }
    bool animatePhysics() const noexcept { return animatePhysics_; }
    void set_animatePhysics(bool value) noexcept { animatePhysics_ = value; }

    // A clip under a name (the clip's own when empty); an existing name gets the new clip.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name = {});
    void RemoveClip(std::string_view name);
    void RemoveClip(const AnimationClip* clip);
    AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const noexcept { return static_cast<int>(states_.size()); }
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    AnimationState* GetStateAt(int index) const;

    // Plays the default clip; false without one.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Plays the named clip from its start unless it is playing; false (and a
    // logged warning) for an unknown name.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the named clip in and the others of its layer out over `fadeLength` seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    void Sample() {}
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Moves playback on by `dt` scaled seconds (the world calls it each frame).
    void Advance(float dt);

protected:
    void OnAttached() override;

private:
    AnimationState* StateForDefaultClip();
    void StopOthers(const AnimationState* keep, PlayMode mode, float fadeLength);

    WorldSystems* systems_ = nullptr;
    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::unique_ptr<AnimationState>> states_;
    WrapMode wrapMode_ = WrapMode::Default;
    bool playAutomatically_ = true;
    bool animatePhysics_ = false;
    bool autoPlayed_ = false;
};

}  // namespace engine
