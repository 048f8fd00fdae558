/*
 * Declares the component whose settings are edited through plain accessors and whose playback is
 * driven by Advance. Play, Stop and Pause change the state, and Advance turns elapsed time into
 * position and particle count while the state is Playing. The settings are read afresh on each
 * Advance, so a change takes effect at the next step.
 */
#pragma once
// A particle effect's playback state: playing, paused or stopped, its time
// advancing with the clock and ending after `duration` unless it loops.
// Nothing is simulated beyond a count of emitted particles.

#include "engine/math/Color.h"
#include "engine/objects/Component.h"

namespace engine {

class WorldSystems;

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // Acts on this system and, by default, on those below its object; pass false to leave the
    // children alone.
    void Play(bool withChildren = true);
    // Leaves the time and the particle count as they are; the next Play rewinds the time.
    void Stop(bool withChildren = true);
    // Affects systems that are playing; a stopped one stays stopped.
    void Pause(bool withChildren = true);
    // Zeroes the particle count without touching the state, so a playing system goes on emitting.
    void Clear(bool withChildren = true);
    // Adds to the count in any state, even with emission disabled; zero or less is ignored.
    void Emit(int count);

    bool isPlaying() const noexcept { return state_ == State::Playing; }
    bool isPaused() const noexcept { return state_ == State::Paused; }
    bool isStopped() const noexcept { return state_ == State::Stopped; }
    float time() const noexcept { return time_; }
    // Stored unchecked; a value at or past the duration is wrapped or ends playback at the next
    // playing Advance.
    void set_time(float value) noexcept { time_ = value; }
    int particleCount() const noexcept { return particleCount_; }

    float duration() const noexcept { return duration_; }
    void set_duration(float value) noexcept { duration_ = value; }
    bool loop() const noexcept { return loop_; }
    void set_loop(bool value) noexcept { loop_ = value; }
    bool playOnAwake() const noexcept { return playOnAwake_; }
    void set_playOnAwake(bool value) noexcept { playOnAwake_ = value; }
    float playbackSpeed() const noexcept { return playbackSpeed_; }
    void set_playbackSpeed(float value) noexcept { playbackSpeed_ = value; }
    float emissionRate() const noexcept { return emissionRate_; }
    void set_emissionRate(float value) noexcept { emissionRate_ = value; }
    bool enableEmission() const noexcept { return enableEmission_; }
    void set_enableEmission(bool value) noexcept { enableEmission_ = value; }
    float startLifetime() const noexcept { return startLifetime_; }
    void set_startLifetime(float value) noexcept { startLifetime_ = value; }
    float startSpeed() const noexcept { return startSpeed_; }
    void set_startSpeed(float value) noexcept { startSpeed_ = value; }
    float startSize() const noexcept { return startSize_; }
    void set_startSize(float value) noexcept { startSize_ = value; }
    const Color& startColor() const noexcept { return startColor_; }
    void set_startColor(const Color& value) noexcept { startColor_ = value; }

    // Moves time on by `dt` scaled seconds (the world calls it each frame).
    void Advance(float dt);

protected:
    void OnAttached() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);

    // Null until OnAttached finds a game object; not owned, and used by the destructor to leave
    // the list.
    WorldSystems* systems_ = nullptr;
    State state_ = State::Stopped;
    // True once the automatic start has been used or passed over; cleared when Advance finds the
    // object inactive.
    bool autoPlayed_ = false;
    float time_ = 0.0f;
    // The fraction of a particle still owed, carried between steps.
    float emitted_ = 0.0f;
    // A running total: particles do not expire, so it is Clear that brings it back to zero.
    int particleCount_ = 0;
    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float playbackSpeed_ = 1.0f;
    float emissionRate_ = 10.0f;
    bool enableEmission_ = true;
    // The start values are stored and copied, but Advance does not use them.
    float startLifetime_ = 5.0f;
    float startSpeed_ = 5.0f;
    float startSize_ = 1.0f;
    Color startColor_ = Color::white;
};

}  // namespace engine
