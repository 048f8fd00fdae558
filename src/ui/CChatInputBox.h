#pragma once
// The chat's text field: a submit strips the toolkit's colour and symbol
// codes, hands what is left (when anything) to its text list and empties
// and deselects the field; releasing Enter while it is not selected selects
// it.

#include "engine/objects/Object.h"
#include "toolkit/UIInput.h"

class UITextList;

class CChatInputBox : public UIInput {
    ENGINE_COMPONENT(CChatInputBox, UIInput)
public:
    engine::Ref<UITextList> textList;

    void Submit() override;

protected:
    void Update() override;
};
