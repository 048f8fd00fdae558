/*
 * Matches each pointer event against the one chosen trigger and, on a match, sends functionName to
 * the target, or to its own object when the target is null. OnHover, OnPress, OnClick and
 * OnDoubleClick all end in Send, which asks BuildArgument for the argument.
 */
#include "toolkit/UIButtonMessage.h"

#include "engine/objects/Fields.h"
#include "toolkit/UICamera.h"

using namespace engine;

ENGINE_REGISTER(UIButtonMessage, ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress), ENGINE_METHOD(OnClick),
                ENGINE_METHOD(OnDoubleClick));
ENGINE_FIELDS(UIButtonMessage, ENGINE_FIELD(target), ENGINE_FIELD(functionName), ENGINE_FIELD(trigger),
              ENGINE_FIELD(value), ENGINE_FIELD(includeChildren));

std::function<void(GameObject*)> UIButtonMessage::clickHook;

// The first enable sends nothing and only sets started_.
void UIButtonMessage::OnEnable() {
    // Re-enabled under the pointer: the hover state comes back.
    if (started_ && highlighted_) OnHover(UICamera::IsHighlighted(gameObject()));
    started_ = true;
}

void UIButtonMessage::OnHover(bool isOver) {
    if (!enabled()) return;
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)) Send();
    // Recorded whatever the trigger is, because OnEnable reads it later.
    highlighted_ = isOver;
}

void UIButtonMessage::OnPress(bool isPressed) {
    if (!enabled()) return;
    if ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)) Send();
}

void UIButtonMessage::OnClick() {
    if (!enabled()) return;
    // Both callbacks run whatever the trigger is; only the message depends on it.
    if (clickHook) clickHook(gameObject());
    if (onClickCallback) onClickCallback(gameObject());
    if (trigger == Trigger::OnClick) Send();
}

void UIButtonMessage::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick) Send();
}

MessageArg UIButtonMessage::BuildArgument() {
    // Zero counts as a value: 0 sends the number 0, while the default -1 sends the object.
    if (value >= 0) return MessageArg(value);
    return MessageArg(gameObject());
}

void UIButtonMessage::Send() {
    if (functionName.empty()) return;
    GameObject* to = target.get();
    if (!to) to = gameObject();
    const MessageArg arg = BuildArgument();
    if (includeChildren) {
        for (Transform* t : to->GetComponentsInChildren<Transform>(false))
            t->gameObject()->SendMessage(functionName, arg, SendMessageOptions::DontRequireReceiver);
    } else {
        to->SendMessage(functionName, arg, SendMessageOptions::DontRequireReceiver);
    }
}
