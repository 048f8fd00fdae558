/*
 * Lets hover and press tints through only while the component and its collider are both enabled,
 * and tints the target with the disabled colour when set_isEnabled switches the collider off.
 */
#include "toolkit/UIButton.h"

#include "engine/physics/Collider.h"
#include "toolkit/TweenColor.h"
#include "toolkit/UICamera.h"

using namespace engine;

ENGINE_REGISTER(UIButton, ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress));

bool UIButton::isEnabled() const {
    const Collider* c = GetComponent<Collider>();
    return enabled() && c && c->enabled();
}

void UIButton::set_isEnabled(bool value) {
    Collider* c = GetComponent<Collider>();
    if (!c) return;
    if (c->enabled() == value) return;
    c->set_enabled(value);
    UpdateColor(value, false);
}

void UIButton::UpdateColor(bool shouldBeEnabled, bool immediate) {
    Init();
    const Color to = shouldBeEnabled ? defaultColor() : disabledColor;
    // An immediate change also writes the colour and stops the tween at once, so no fade is left
    // running.
    TweenColor* tc = TweenColor::Begin(Target(), immediate ? 0.0f : 0.15f, to);
    if (tc && immediate) {
        tc->set_color(to);
        tc->set_enabled(false);
    }
}

void UIButton::OnEnable() {
    // Until Init has run there is no stored idle colour, so both branches wait for it.
    if (inited_ && !isEnabled()) UpdateColor(false, true);
    else if (inited_ && UICamera::IsHighlighted(gameObject())) UIButtonColor::OnHover(true);
}

void UIButton::OnHover(bool isOver) {
    if (isEnabled()) UIButtonColor::OnHover(isOver);
}

void UIButton::OnPress(bool isPressed) {
    if (isEnabled()) UIButtonColor::OnPress(isPressed);
}
