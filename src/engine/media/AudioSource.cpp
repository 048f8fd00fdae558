/*
 * Tracks how far a clip and its one-shots have played, without producing sound. A source on the
 * busy list is moved on by Advance(); one that merely plays on can coast, its time computed from
 * the shared audio clock. CanCoast() decides whether that is possible and until when, and
 * Unsettle() brings the source back to the busy list. Setters that affect the computed time call
 * Unsettle() before they change anything, so the stretch already played is measured with the old
 * values.
 */
#include "engine/media/AudioSource.h"

#include <cmath>
#include <limits>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioListener.h"
#include "engine/objects/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

namespace {

void Warn(const char* text) {
    if (World* world = World::Current()) world->Log(LogType::Warning, text);
}

// A coasting source comes back to the frame's steps this long (in clip
// seconds) before its clip ends, so that the end falls in the frame where
// the per-frame steps put it.
constexpr double kEndLead = 0.05;

}  // namespace

AudioSource::AudioSource() { oneShots_.reserve(4); }

// Copies the settings only: the copy starts stopped at time 0, without one-shots, and on no system
// list until it is attached itself.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      priority_(other.priority_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {
    oneShots_.reserve(4);
}

// The lists hold raw pointers, so the source must leave each one it is on before it goes.
AudioSource::~AudioSource() {
    if (!systems_) return;
    systems_->audioSources.Remove(this);
    if (busy_) std::erase(systems_->audioBusy, this);
    if (coasting_) std::erase(systems_->audioCoasting, this);
}

// Registers once; later calls return early because systems_ is set. Unsettle() then puts the
// source on the busy list, where Advance() can start it for playOnAwake_.
void AudioSource::OnAttached() {
    if (systems_ || !gameObject()) return;
    systems_ = &WorldSystems::For(gameObject()->world());
    systems_->audioSources.Add(this);
    Unsettle();
}

void AudioSource::OnEnabledChanged() { Unsettle(); }

void AudioSource::Unsettle() {
    if (!systems_) return;
    StopCoasting();
    if (busy_) return;
    busy_ = true;
    systems_->audioBusy.push_back(this);
}

void AudioSource::StopCoasting() {
    if (!coasting_) return;
    // Must run while coasting_'s inputs are still the old ones: it folds the coasted stretch into
    // time_, from which stepping continues.
    time_ = CoastedTime();
    coasting_ = false;
    std::erase(systems_->audioCoasting, this);
}

float AudioSource::CoastedTime() const noexcept {
    // With time_ 1, a clock 3 seconds past coastFrom_ and pitch 2, played is 7; a looping clip of
    // length 5 then reads 2.
    const double played = time_ + (systems_->audioClock - coastFrom_) * std::fabs(pitch_);
    return static_cast<float>(coastWrap_ > 0.0 ? std::fmod(played, coastWrap_) : played);
}

bool AudioSource::CanCoast(double now, double& due) noexcept {
    if (!playing_ || paused_ || !oneShots_.empty() || AudioListener::pause()) return false;
    const AudioClip* c = clip();
    const double length = c ? c->length() : 0.0;
    const double speed = std::fabs(pitch_);
    // Neither a looping clip nor a standing one reaches an end, so due is infinite. Taking zero
    // speed here also keeps it out of the division below.
    if ((loop_ && length > 0.0) || speed == 0.0) {
        due = std::numeric_limits<double>::infinity();
        coastWrap_ = loop_ ? length : 0.0;
        return true;
    }
    const double left = length - time_;
    if (left <= kEndLead) return false;
    // For a 10 second clip at time 4 with pitch 2, 5.95 clip seconds remain before the lead, so
    // due is now + 2.975.
    due = now + (left - kEndLead) / speed;
    coastWrap_ = 0.0;
    return true;
}

AudioClip* AudioSource::clip() const { return clip_ && !clip_->IsDestroyed() ? clip_.get() : nullptr; }

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (coasting_) Unsettle();
    clip_ = std::move(clip);
    time_ = 0.0f;
}

void AudioSource::set_pitch(float value) {
    if (coasting_) Unsettle();
    pitch_ = value;
}

void AudioSource::set_loop(bool value) {
    if (coasting_) Unsettle();
    loop_ = value;
}

void AudioSource::set_time(float value) {
    if (coasting_) Unsettle();
    time_ = value < 0.0f ? 0.0f : value;
}

void AudioSource::set_volume(float value) noexcept { volume_ = Mathf::Clamp01(value); }

void AudioSource::Play() {
    Unsettle();
    autoPlayed_ = true;
    if (!isActiveAndEnabled()) {
        Warn("Can not play a disabled audio source");
        return;
    }
    if (!clip()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    // Goes first because it writes time_, which is reset below. Unlike Unsettle() it does not join
    // the busy list, as nothing is left to advance.
    StopCoasting();
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (coasting_) Unsettle();
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || clip->IsDestroyed()) {
        Warn("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Warn("Can not play a disabled audio source");
        return;
    }
    Unsettle();
    // Read before the push, whose std::move empties clip.
    const float length = clip->length();
    oneShots_.push_back(OneShot{std::move(clip), volumeScale, length});
}

void AudioSource::Advance(float dt) {
    if (!isActiveAndEnabled()) {
        // Switching a source off silences it; switching it on may start it again.
        if (playing_ || !oneShots_.empty()) Stop();
        // Rearms playOnAwake_, so the next Advance() after switching on may start the clip again.
        autoPlayed_ = false;
        return;
    }
    if (!autoPlayed_) {
        autoPlayed_ = true;
        if (playOnAwake_ && clip() && !playing_) {
            Play();
            // The starting frame adds no time, so the clip begins at exactly 0.
            return;
        }
    }
    if (AudioListener::pause()) return;
    // The sign of pitch is dropped: a negative pitch also moves time forward.
    const float step = dt * std::fabs(pitch_);
    if (playing_ && !paused_) {
        const AudioClip* c = clip();
        const float length = c ? c->length() : 0.0f;
        time_ += step;
        if (time_ >= length) {
            // The overshoot carries into the next round: length 2, time 1.9 and step 0.3 give 0.2.
            // A missing clip has length 0 and ends below at once.
            if (loop_ && length > 0.0f) time_ = std::fmod(time_, length);
            else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    // One-shots run on while the clip is paused; only the listener's pause holds them.
    for (auto& shot : oneShots_) shot.remaining -= step;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0f; });
}

}  // namespace engine
