/*
 * Holds a toggle's state and funnels every change through Set, which unchecks the rest of the
 * group, fades the sprite and reports to the callback and then the receiver.
 */
#include "toolkit/UICheckbox.h"

#include "engine/objects/Fields.h"
#include "toolkit/UIWidget.h"

using namespace engine;

ENGINE_REGISTER(UICheckbox, ENGINE_METHOD(OnClick));
ENGINE_FIELDS(UICheckbox, ENGINE_FIELD(startsChecked), ENGINE_FIELD(optionCanBeNone));

UICheckbox* UICheckbox::current = nullptr;

void UICheckbox::Start() {
    if (!started_) {
        started_ = true;
        // Starting from the opposite value gets the first Set past its equality test, so the
        // sprite and listeners learn the initial state.
        checked_ = !startsChecked;
        Set(startsChecked);
    }
}

void UICheckbox::set_isChecked(bool value) {
    // Before start the state waits for Start, which shows and reports it.
    if (!started_) {
        startsChecked = value;
        return;
    }
    // The chosen option of a radio group stays chosen unless none is allowed.
    if (radioButtonRoot && !value && !optionCanBeNone) return;
    Set(value);
}

void UICheckbox::OnClick() {
    if (enabled()) set_isChecked(!checked_);
}

void UICheckbox::Set(bool state) {
    if (checked_ == state) return;
    // Siblings go off first, through Set rather than set_isChecked, which would refuse to uncheck
    // them.
    if (state && radioButtonRoot)
        for (UICheckbox* other : radioButtonRoot->gameObject()->GetComponentsInChildren<UICheckbox>(true))
            if (other != this && other->radioButtonRoot.get() == radioButtonRoot.get()) other->Set(false);
    checked_ = state;
    if (UIWidget* w = checkSprite.get()) w->set_alpha(state ? 1.0f : 0.0f);
    // Saved because a listener may change another checkbox, nesting this call.
    UICheckbox* previous = current;
    current = this;
    if (onStateChange) onStateChange(state);
    if (GameObject* receiver = eventReceiver.get(); receiver && !functionName.empty())
        receiver->SendMessage(functionName, state, SendMessageOptions::DontRequireReceiver);
    current = previous;
}
