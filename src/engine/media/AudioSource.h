#pragma once
// Plays a clip on its object. Nothing is heard; the playing state and the
// time advance with the clock (real time, scaled by pitch) and stop at the
// clip's end unless it loops. One-shot plays run beside the clip.
// A source that only plays on (no one-shot, not near its end) coasts: its
// time is worked out from the frame's clock when read, and the frame pump
// leaves it alone until something it depends on changes.

#include <memory>
#include <span>
#include <vector>

#include "engine/objects/Behaviour.h"

namespace engine {

class AudioClip;
class WorldSystems;

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource, Behaviour)
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float remaining = 0.0f;  // seconds of clip left
    };

    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip* clip() const;
    void set_clip(std::shared_ptr<AudioClip> clip);
    float volume() const noexcept { return volume_; }
    void set_volume(float value) noexcept;
    float pitch() const noexcept { return pitch_; }
    void set_pitch(float value);
    bool loop() const noexcept { return loop_; }
    void set_loop(bool value);
    bool mute() const noexcept { return mute_; }
    void set_mute(bool value) noexcept { mute_ = value; }
    bool playOnAwake() const noexcept { return playOnAwake_; }
    void set_playOnAwake(bool value) noexcept { playOnAwake_ = value; }
    int priority() const noexcept { return priority_; }
    void set_priority(int value) noexcept { priority_ = value; }

    // From the start of the clip; a disabled source or one without a clip does not play.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // True while the clip or a one-shot plays.
    bool isPlaying() const noexcept { return (playing_ && !paused_) || !oneShots_.empty(); }
    // Seconds into the clip.
    float time() const noexcept { return coasting_ ? CoastedTime() : time_; }
    void set_time(float value);
    std::span<const OneShot> oneShots() const noexcept { return oneShots_; }

    // Moves playback on by `dt` real seconds (the world calls it each frame).
    void Advance(float dt);
    // After Advance: nothing left to advance until the source is told to
    // play, is switched, or its object is.
    bool settled() const noexcept { return !playing_ && oneShots_.empty(); }

protected:
    void OnAttached() override;
    void OnEnabledChanged() override;

private:
    friend class WorldSystems;
    void Unsettle();
    // Back to being stepped each frame, its time as of the last step.
    void StopCoasting();
    float CoastedTime() const noexcept;
    // After Advance at the frame clock `now`: it plays on and has nothing to
    // decide before `due` (infinite when it never ends by itself); if so it
    // keeps what its coasting time needs.
    bool CanCoast(double now, double& due) noexcept;

    WorldSystems* systems_ = nullptr;
    bool busy_ = false;      // in the systems' list of sources to advance
    bool coasting_ = false;  // in the systems' list of coasting sources
    double coastFrom_ = 0.0;  // the frame clock at which time_ holds
    double coastWrap_ = 0.0;  // the looping clip's length, 0 when it does not wrap
    std::shared_ptr<AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    int priority_ = 128;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
    bool autoPlayed_ = false;
};

}  // namespace engine
