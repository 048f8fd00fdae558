#pragma once
// The sprite kind that shows a share (fillAmount) of its image.

#include "toolkit/UISprite.h"

class UIFilledSprite : public UISprite {
    ENGINE_COMPONENT(UIFilledSprite, UISprite)
public:
    UIFilledSprite() : UISprite(Type::Filled) {}
};
