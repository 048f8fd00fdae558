/*
 * Remembers the target's own colour once, then starts colour tweens to the hover or pressed tint
 * and back, with UICamera's highlight list deciding where a release ends.
 */
#include "toolkit/UIButtonColor.h"

#include "toolkit/TweenColor.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIWidget.h"

using namespace engine;

ENGINE_REGISTER(UIButtonColor, ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress));

GameObject* UIButtonColor::Target() {
    GameObject* t = tweenTarget.get();
    return t ? t : gameObject();
}

void UIButtonColor::Init() {
    // Read only once: a later read could pick up a tint in progress and keep it as the idle
    // colour.
    if (inited_) return;
    inited_ = true;
    if (UIWidget* w = Target()->GetComponent<UIWidget>()) color_ = w->color();
}

const Color& UIButtonColor::defaultColor() {
    Init();
    return color_;
}

void UIButtonColor::set_defaultColor(const Color& c) {
    Init();
    color_ = c;
}

void UIButtonColor::OnDisable() {
    if (!inited_) return;
    // A tween cut short would leave a half-mixed tint, so the idle colour is put back directly.
    if (TweenColor* tc = Target()->GetComponent<TweenColor>()) {
        tc->set_color(color_);
        tc->set_enabled(false);
    }
}

void UIButtonColor::OnHover(bool isOver) {
    if (!enabled()) return;
    Init();
    TweenColor::Begin(Target(), duration, isOver ? hover : color_);
}

void UIButtonColor::OnPress(bool isPressed) {
    if (!enabled()) return;
    Init();
    const Color to = isPressed ? pressed : (UICamera::IsHighlighted(gameObject()) ? hover : color_);
    TweenColor::Begin(Target(), duration, to);
}
