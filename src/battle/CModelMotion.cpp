#include "battle/CModelMotion.h"

#include "engine/objects/Transform.h"

ENGINE_REGISTER(CModelMotion);

void CModelMotion::Start() {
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
    gameObject()->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    if (engine::GameObject* target = target_.get()) target->transform()->set_localPosition(targetStart_);
}
