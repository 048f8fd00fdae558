/*
 * Runs a scale step through a TweenScale begun for the step's target. Play copies the step's
 * callback, index and style into members; each finish of the tween comes back through
 * OnStepFinished, which works from those copies and decides whether the tween stops or goes round
 * again. The step list is created on first use, so steps_ may be null and the methods test it
 * first.
 */
#include "widgets/CScaleTweenSequence.h"

#include "engine/objects/GameObject.h"
#include "toolkit/TweenScale.h"

ENGINE_REGISTER(CScaleTweenSequence);

namespace {
constexpr std::size_t kScaleStepCapacity = 2;
constexpr std::int32_t kStylePingPong = 2;
}  // namespace

CScaleTweenSequence::StepList& CScaleTweenSequence::GetSteps() {
    if (!steps_) {
        steps_ = std::make_unique<StepList>();
        steps_->reserve(kScaleStepCapacity);
    }
    return *steps_;
}

void CScaleTweenSequence::AddStep(std::shared_ptr<CScaleTweenStep> step) {
    if (!step || !step->target) return;
    GetSteps().push_back(std::move(step));
}

// The finish handler holds a Ref to the sequence and tests it, since the tween is begun for the
// target and may finish after the sequence is gone.
void CScaleTweenSequence::Play(std::int32_t index) {
    if (!steps_ || steps_->empty() || index < 0 || index >= static_cast<std::int32_t>(steps_->size())) return;
    const std::shared_ptr<CScaleTweenStep>& step = (*steps_)[static_cast<std::size_t>(index)];
    if (!step || !step->target) return;
    TweenScale* tween = TweenScale::Begin(step->target.get(), step->duration, step->endScale);
    if (!tween) return;
    pending_ = step->onDone;
    current_ = index;
    playingStyle_ = step->style;
    tween->eventReceiver = step->receiver;
    // Each cycle is one pass of the tween; OnStepFinished starts the next.
    tween->onFinished = [self = engine::Ref<CScaleTweenSequence>(this)](UITweener* t) {
        if (self) self->OnStepFinished(t);
    };
    if (step->duration > 0.0f) tween->set_enabled(true);
}

// The callback runs before current_ is raised, so it gets the index of the cycle just ended: a
// lone step of style 1 played at 0 reports 0, 1, 2 and so on.
void CScaleTweenSequence::OnStepFinished(UITweener* tween) {
    if (pending_) pending_(tween, current_);
    // The index grows past the list while a cycling step goes on: there is
    // no step to read then, and the tween keeps the course it was started on.
    const bool inList = steps_ && current_ >= 0 && current_ < static_cast<std::int32_t>(steps_->size());
    const std::shared_ptr<CScaleTweenStep>* step = inList ? &(*steps_)[static_cast<std::size_t>(current_)] : nullptr;
    if (step && *step && (*step)->style == 0) {
        pending_ = nullptr;
        if (tween) tween->set_enabled(false);
    } else if (tween && playingStyle_ == kStylePingPong) {
        tween->Toggle();
    } else if (tween && playingStyle_ != 0) {
        tween->Reset();
        tween->Play(true);
    }
    current_ += 1;
}

// Empties the list but keeps it allocated, where Release frees it too.
void CScaleTweenSequence::Clear() {
    if (steps_) steps_->clear();
    current_ = -1;
    pending_ = nullptr;
}

// Leaves the steps in place, unlike Clear.
void CScaleTweenSequence::Rewind() noexcept {
    current_ = 0;
    pending_ = nullptr;
}

void CScaleTweenSequence::Release() {
    if (steps_) {
        steps_->clear();
        steps_.reset();
    }
    current_ = -1;
    pending_ = nullptr;
}
