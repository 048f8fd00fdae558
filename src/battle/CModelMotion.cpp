/*
 * Turns a state number into a motion that advances once per Update. SetState picks the motion,
 * Swing moves one shared progress value back and forth, and Update writes the result as an
 * absolute scale or as an offset from the recorded start, so nothing drifts. Start or SetTarget
 * must have recorded that start before Reset can restore it.
 */
#include "battle/CModelMotion.h"

#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CModelMotion);

namespace {

// States 2 and 3: how high the body bobs and by how much a frame.
struct TModelBob {
    float height;
    float step;
};
// Indexed by state minus 2: state 2 needs about 100 updates to rise 10, state 3 needs 15 updates
// to rise 15.
constexpr TModelBob kModelBobs[] = {{10.0f, 0.1f}, {15.0f, 1.0f}};

}  // namespace

void CModelMotion::Start() {
    paused_ = false;
    // A target set before Start is kept; the child is looked up by name only when there is none.
    if (!target_.get())
        if (engine::GameObject* body = CCommonUtil::FindChild(gameObject(), kTargetName)) target_ = body;
    if (engine::GameObject* target = target_.get()) targetStart_ = target->transform()->localPosition();
}

void CModelMotion::SetTarget(engine::GameObject* target) {
    target_ = target;
    if (target) targetStart_ = target->transform()->localPosition();
}

void CModelMotion::SetState(std::int32_t state) {
    if (state == state_) return;
    if (state_ != kStateNone) Reset();
    state_ = state;
}

void CModelMotion::Reset() {
    ++resets_;
    state_ = kStateNone;
    progress_ = 0.0f;
    rising_ = true;
    gameObject()->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    if (engine::GameObject* target = target_.get()) target->transform()->set_localPosition(targetStart_);
}

// Overshoot is clamped to the end before turning: state 1 spans 0.01 in steps of 0.0006, so its
// 17th update would reach 0.0102 and stops at 0.01.
void CModelMotion::Swing(float span, float step) {
    progress_ += rising_ ? step : -step;
    if (progress_ >= span) {
        progress_ = span;
        rising_ = false;
    } else if (progress_ <= 0.0f) {
        progress_ = 0.0f;
        rising_ = true;
    }
}

void CModelMotion::Update() {
    if (paused_ || state_ == kStateNone) return;
    if (state_ == kStateGrow) {
        Swing(1.0f - kGrowLow, kGrowStep);
        gameObject()->transform()->set_localScale(engine::Vector3(1.0f, 1.0f - progress_, 1.0f));
        return;
    }
    engine::GameObject* target = target_.get();
    if (!target) return;
    if (state_ == kStateRaised) {
        progress_ = kRaisedHeight;
    } else if (state_ >= 2 && state_ < kStateRaised) {
        const TModelBob& bob = kModelBobs[state_ - 2];
        Swing(bob.height, bob.step);
    } else {
        return;
    }
    target->transform()->set_localPosition(targetStart_ + engine::Vector3(0.0f, progress_, 0.0f));
}
