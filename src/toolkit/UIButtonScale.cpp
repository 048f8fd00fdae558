/*
 * Resizes the target on hover and press by tweening to a multiple of the scale it had at Init, and
 * returns it to that scale afterwards.
 */
#include "toolkit/UIButtonScale.h"

#include "toolkit/TweenScale.h"
#include "toolkit/UICamera.h"

using namespace engine;

ENGINE_REGISTER(UIButtonScale, ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress));

Transform* UIButtonScale::Target() {
    Transform* t = tweenTarget.get();
    return t ? t : transform();
}

void UIButtonScale::Init() {
    // The resting scale is taken once, before this component starts a tween, so repeated hovers do
    // not compound.
    if (inited_) return;
    inited_ = true;
    scale_ = Target()->localScale();
}

void UIButtonScale::OnDisable() {
    if (!inited_) return;
    if (TweenScale* ts = Target()->gameObject()->GetComponent<TweenScale>()) {
        ts->set_scale(scale_);
        ts->set_enabled(false);
    }
}

void UIButtonScale::OnHover(bool isOver) {
    if (!enabled()) return;
    Init();
    // Factors apply per axis: a resting scale of 2 with a hover factor of 1.1 goes to 2.2.
    TweenScale::Begin(Target()->gameObject(), duration, isOver ? Vector3::Scale(scale_, hover) : scale_);
}

void UIButtonScale::OnPress(bool isPressed) {
    if (!enabled()) return;
    Init();
    const Vector3 to = isPressed ? Vector3::Scale(scale_, pressed)
                                 : (UICamera::IsHighlighted(gameObject()) ? Vector3::Scale(scale_, hover) : scale_);
    TweenScale::Begin(Target()->gameObject(), duration, to);
}
