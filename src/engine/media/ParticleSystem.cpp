/*
 * Runs the playback state machine and counts emitted particles. Attaching a component enters it in
 * its world's list of particle systems, and destruction takes it out. Play, Stop, Pause and Clear
 * go through ForTree to reach child systems too, while Advance moves a single system.
 */
#include "engine/media/ParticleSystem.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(ParticleSystem);

// Copies settings but no playback state: the copy starts stopped, at time zero, with no particles
// and in no world's list until it is attached.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration_(other.duration_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      playbackSpeed_(other.playbackSpeed_),
      emissionRate_(other.emissionRate_),
      enableEmission_(other.enableEmission_),
      startLifetime_(other.startLifetime_),
      startSpeed_(other.startSpeed_),
      startSize_(other.startSize_),
      startColor_(other.startColor_) {}

ParticleSystem::~ParticleSystem() {
    // Undoes the Add in OnAttached, so the world's systems must still exist at this point.
    if (systems_) systems_->particleSystems.Remove(this);
}

void ParticleSystem::OnAttached() {
    // A repeated call must not add the system to the list twice.
    if (systems_ || !gameObject()) return;
    systems_ = &WorldSystems::For(gameObject()->world());
    systems_->particleSystems.Add(this);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren || !gameObject()) return;
    // The search can return this system as well, which has already been handled above.
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) fn(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Starting from Stopped rewinds; starting from Paused resumes at the current time.
        if (p.state_ == State::Stopped) {
            p.time_ = 0.0f;
            p.emitted_ = 0.0f;
        }
        p.state_ = State::Playing;
        // Uses up the automatic start, so a Stop before the next Advance is not undone by it.
        p.autoPlayed_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.state_ = State::Stopped; });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particleCount_ = 0; });
}

void ParticleSystem::Emit(int count) {
    if (count > 0) particleCount_ += count;
}

void ParticleSystem::Advance(float dt) {
    const bool live = gameObject() && gameObject()->activeInHierarchy();
    if (!live) {
        // Re-arms the automatic start for when the object becomes active again.
        autoPlayed_ = false;
        return;
    }
    if (!autoPlayed_ && playOnAwake_ && state_ == State::Stopped) Play(false);
    // Set even when playOnAwake_ is off, so switching that on later does not start a system that
    // is already live.
    autoPlayed_ = true;
    if (state_ != State::Playing) return;
    const float step = dt * playbackSpeed_;
    time_ += step;
    if (enableEmission_) {
        emitted_ += emissionRate_ * step;
        // The fraction is carried over: at rate 10 and step 0.25, 2.5 adds 2 and keeps 0.5, and
        // the next step reaches 3.
        const int whole = static_cast<int>(emitted_);
        particleCount_ += whole;
        emitted_ -= static_cast<float>(whole);
    }
    if (time_ >= duration_) {
        // Keeps the overshoot: with duration 5, time 5.25 becomes 0.25. The zero test keeps fmod
        // from dividing by zero.
        if (loop_ && duration_ > 0.0f) time_ = std::fmod(time_, duration_);
        else {
            time_ = duration_;
            state_ = State::Stopped;
        }
    }
}

}  // namespace engine
