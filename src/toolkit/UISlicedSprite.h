#pragma once
// The sprite kind whose border keeps its pixel size while the middle stretches.

#include "toolkit/UISprite.h"

class UISlicedSprite : public UISprite {
    ENGINE_COMPONENT(UISlicedSprite, UISprite)
public:
    UISlicedSprite() : UISprite(Type::Sliced) {}
};
