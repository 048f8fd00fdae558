/*
 * Moves a transform a small step on each Update towards one of two end points, and turns phase_
 * round when an end is reached, which gives an endless back and forth. Start records the sprite's
 * object and its resting position, from which both the bob and Reset work.
 */
#include "widgets/CSpriteBobAnimator.h"

#include "engine/objects/Transform.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CSpriteBobAnimator, ENGINE_METHOD(Reset));

void CSpriteBobAnimator::SetMode(std::int32_t mode) {
    if (mode == mode_) return;
    // Reset also sets mode_ to 0, so the new mode has to be stored after it.
    if (mode_ != 0) Reset();
    mode_ = mode;
}

void CSpriteBobAnimator::Reset() {
    phase_ = false;
    mode_ = 0;
    transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    if (engine::GameObject* target = target_.get()) target->transform()->set_localPosition(base_);
}

void CSpriteBobAnimator::Start() {
    paused_ = false;
    if (UISprite* sprite = gameObject()->GetComponentInChildren<UISprite>(true)) target_ = sprite->gameObject();
    if (engine::GameObject* target = target_.get()) base_ = target->transform()->localPosition();
}

void CSpriteBobAnimator::Bob(float rise, float step) {
    engine::GameObject* target = target_.get();
    if (!target) return;
    engine::Transform* t = target->transform();
    const engine::Vector3 far = base_ + engine::Vector3(0.0f, rise, 0.0f);
    const engine::Vector3 moved = engine::Vector3::MoveTowards(t->localPosition(), phase_ ? base_ : far, step);
    t->set_localPosition(moved);
    // The exact comparison works because MoveTowards returns the target itself once it is within
    // one step. Steps count updates, not time: the slow bob needs about 100 updates for its 10
    // units, the fast one 15 for its 15.
    if (!phase_ && moved.y == far.y) phase_ = true;
    else if (phase_ && moved.y == base_.y) phase_ = false;
}

void CSpriteBobAnimator::Update() {
    if (paused_) return;
    switch (mode_) {
        case 1: {
            engine::Transform* t = transform();
            const engine::Vector3 to = phase_ ? engine::Vector3(1.0f, 1.0f, 1.0f) : engine::Vector3(1.0f, kSquashY, 1.0f);
            // The squash covers 0.01 in steps of 0.0006, so each direction takes about 17 updates.
            const engine::Vector3 scale = engine::Vector3::MoveTowards(t->localScale(), to, kSquashStep);
            t->set_localScale(scale);
            if (!phase_ && scale.y == kSquashY) phase_ = true;
            else if (phase_ && scale.y == 1.0f) phase_ = false;
            break;
        }
        case 2: Bob(kSlowRise, kSlowStep); break;
        case 3: Bob(kFastRise, kFastStep); break;
        case 4:
            // Computed from base_ each time, so repeating it on every update does not drift.
            if (engine::GameObject* target = target_.get())
                target->transform()->set_localPosition(base_ + engine::Vector3(0.0f, kSlowRise, 0.0f));
            break;
        default: break;
    }
}
