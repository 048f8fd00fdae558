#pragma once
// The toolkit's button message as the game sends it: the argument is the id
// of the image button on or under the pressed object when it has one of 0 or
// more, else the message's value when it is 0 or more, else the object.

#include "toolkit/UIButtonMessage.h"

class CButtonMessage : public UIButtonMessage {
    ENGINE_COMPONENT(CButtonMessage, UIButtonMessage)
public:
    CButtonMessage() = default;

protected:
    engine::MessageArg BuildArgument() override;
};
