/*
 * Holds a list of named playback states and moves them forward each time Advance is called. Play
 * and CrossFade find a state by name, stop or fade the competing ones through StopOthers, then
 * start the chosen one; the time and weight arithmetic lives in the states. Attaching to an object
 * registers the component with its world's animation list, and destruction takes it out again. The
 * autoPlayed_ flag links the explicit calls with Advance, so that the automatic start is tried
 * once per period of being enabled.
 */
#include "engine/media/Animation.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/media/AnimationClip.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(Animation);

// Copies the setup but not the playback: time, weight, fade and the enabled flag keep their
// defaults, so the copy starts out stopped. systems_ stays null too, which lets OnAttached
// register the copy in its own right.
Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip_(other.clip_),
      wrapMode_(other.wrapMode_),
      playAutomatically_(other.playAutomatically_),
      animatePhysics_(other.animatePhysics_) {
    for (const auto& s : other.states_) {
        // Each state points back to its owner for the wrap mode, so states are rebuilt against
        // this component, while the clips themselves are shared.
        auto copy = std::make_unique<AnimationState>(*this, s->name_, s->clip_);
        copy->speed_ = s->speed_;
        copy->wrapMode_ = s->wrapMode_;
        copy->layer_ = s->layer_;
        copy->blendMode_ = s->blendMode_;
        states_.push_back(std::move(copy));
    }
}

Animation::~Animation() {
    // Without this the world's list would keep a pointer to a destroyed component; systems_ is
    // null if it was never registered.
    if (systems_) systems_->animations.Remove(this);
}

void Animation::OnAttached() {
    // A second call must not register the component twice, and without an object there is no world
    // to register with.
    if (systems_ || !gameObject()) return;
    systems_ = &WorldSystems::For(gameObject()->world());
    systems_->animations.Add(this);
}

AnimationClip* Animation::clip() const { return clip_ && !clip_->IsDestroyed() ? clip_.get() : nullptr; }

void Animation::set_clip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }

void Animation::set_wrapMode(WrapMode value) {
    wrapMode_ = value;
    // Overwrites modes set on single states. States added later start with Default and pick up the
    // component's mode through EffectiveWrapMode.
    for (auto& s : states_) s->wrapMode_ = value;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name) {
    if (!clip) throw NullReferenceError("AddClip was given no clip");
    // The name has to be settled before clip is moved from below.
    std::string stateName(name.empty() ? std::string_view(clip->name()) : name);
    if (AnimationState* existing = GetState(stateName)) {
        // Swapping the clip in place keeps the state's time, weight and settings, and pointers to
        // the state stay valid.
        existing->clip_ = std::move(clip);
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(*this, std::move(stateName), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name; });
}

void Animation::RemoveClip(const AnimationClip* clip) {
    // One clip may be registered under several names, and all of those states go. Pointers
    // obtained earlier from GetState to a removed state dangle afterwards.
    std::erase_if(states_, [&](const auto& s) { return s->clip_.get() == clip; });
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s ? s->clip() : nullptr;
}

// The result is borrowed. States are held by unique_ptr, so their addresses survive growth of the
// vector and last until the state is removed.
AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetStateAt(int index) const {
    if (index < 0 || index >= static_cast<int>(states_.size()))
        throw IndexOutOfRangeError(fmt::format("Animation state index {} is out of range", index));
    return states_[static_cast<std::size_t>(index)].get();
}

// Matches by clip identity rather than by name, and adds a state under the clip's own name if the
// default clip was never added.
AnimationState* Animation::StateForDefaultClip() {
    AnimationClip* c = clip();
    if (!c) return nullptr;
    for (const auto& s : states_)
        if (s->clip_.get() == c) return s.get();
    states_.push_back(std::make_unique<AnimationState>(*this, c->name(), clip_));
    return states_.back().get();
}

void Animation::StopOthers(const AnimationState* keep, PlayMode mode, float fadeLength) {
    for (auto& s : states_) {
        if (s.get() == keep || !s->enabled_) continue;
        // With the kept state on layer 0, a playing state on layer 1 goes on under StopSameLayer
        // but is stopped under StopAll.
        if (mode == PlayMode::StopSameLayer && s->layer_ != keep->layer_) continue;
        if (fadeLength > 0.0f) s->FadeTo(0.0f, fadeLength);
        else s->StopNow();
    }
}

bool Animation::Play(PlayMode mode) {
    AnimationState* s = StateForDefaultClip();
    if (!s) return false;
    return Play(s->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        if (World* world = World::Current())
            world->Log(LogType::Warning,
                       fmt::format("The animation state {} could not be played because it couldn't be found!", name));
        return false;
    }
    StopOthers(s, mode, 0.0f);
    s->Start();
    // Marks the automatic start as used up, so the next Advance does not start the default clip
    // over this choice.
    autoPlayed_ = true;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        if (World* world = World::Current())
            world->Log(LogType::Warning,
                       fmt::format("The animation state {} could not be played because it couldn't be found!", name));
        return;
    }
    StopOthers(s, mode, fadeLength);
    // A stopped state enters from time and weight 0; one already playing keeps its time and fades
    // on from its current weight.
    if (!s->enabled_) {
        s->time_ = 0.0f;
        s->weight_ = 0.0f;
        s->enabled_ = true;
    }
    s->FadeTo(1.0f, fadeLength);
    autoPlayed_ = true;
}

// autoPlayed_ is left alone, so a stop that follows the automatic start is not undone by the next
// Advance.
void Animation::Stop() {
    for (auto& s : states_) s->StopNow();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->StopNow();
}

void Animation::Rewind() {
    for (auto& s : states_) s->time_ = 0.0f;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s && s->enabled_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::Advance(float dt) {
    if (!isActiveAndEnabled()) {
        // Playback freezes while inactive, and clearing the flag lets the automatic start be tried
        // again on re-enabling.
        autoPlayed_ = false;
        return;
    }
    if (!autoPlayed_) {
        // Set even if nothing starts below, so a default clip assigned later does not begin by
        // itself.
        autoPlayed_ = true;
        // Started now, so this frame does not move it yet.
        if (playAutomatically_ && clip() && !isPlaying()) {
            Play();
            return;
        }
    }
    for (auto& s : states_) s->Advance(dt);
}

}  // namespace engine
