#include "ui/CButtonMessage.h"

#include "ui/CImageButton.h"

ENGINE_REGISTER(CButtonMessage);

engine::MessageArg CButtonMessage::BuildArgument() {
    CImageButton* button = GetComponent<CImageButton>();
    if (!button) button = gameObject()->GetComponentInChildren<CImageButton>(true);
    if (button && button->id >= 0) return engine::MessageArg(button->id);
    return UIButtonMessage::BuildArgument();
}
