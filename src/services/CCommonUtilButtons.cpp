// Button messages and the image buttons windows set up and bind.

#include "services/CCommonUtil.h"

#include "toolkit/UIButtonMessage.h"
#include "ui/CButtonMessage.h"
#include "ui/CImageButton.h"

// Re-aims the message component found on the object rather than stacking a second one, so the
// latest call decides value, target, method and trigger.
void CCommonUtil::SetButtonMessage(engine::GameObject* object, int value, engine::GameObject* target,
                                   std::string_view method, int trigger) {
    if (!object || object->IsDestroyed()) return;
    // The game's kind sends the image button's id; a plain one found on the object is kept.
    UIButtonMessage* message = object->GetComponent<UIButtonMessage>();
    if (!message) message = object->AddComponent<CButtonMessage>();
    message->value = value;
    message->target = target;
    message->functionName = std::string(method);
    message->set_trigger(trigger);
}

// Replaces the click action on each call, even with an empty one, unlike BindImageButton. A button
// that was bound under another id goes back to id 0.
CImageButton* CCommonUtil::SetupImageButton(engine::GameObject* object, std::function<void()> onClick, int a, int b,
                                            int c) {
    (void)a, (void)b, (void)c;
    CImageButton* button = GetOrAddComponent<CImageButton>(object);
    if (!button) return nullptr;
    button->id = 0;
    button->SetClickAction(std::move(onClick));
    return button;
}

// Handlers receive an int, where SetupImageButton takes an action without arguments. The id is
// overwritten on every call.
CImageButton* CCommonUtil::BindImageButton(engine::GameObject* object, int id, std::function<void(int)> onClick,
                                           std::function<void(int)> onHoverIn, std::function<void(int)> onHoverOut,
                                           std::function<void(int)> onPress) {
    CImageButton* button = GetOrAddComponent<CImageButton>(object);
    if (!button) return nullptr;
    button->id = id;
    // An empty callback means "leave as it is": binding again with only onClick keeps the hover
    // and press handlers set earlier.
    if (onClick) button->SetOnClick(std::move(onClick));
    if (onHoverIn) button->SetOnHoverIn(std::move(onHoverIn));
    if (onHoverOut) button->SetOnHoverOut(std::move(onHoverOut));
    if (onPress) button->SetOnPress(std::move(onPress));
    return button;
}
