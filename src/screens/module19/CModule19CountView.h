#pragma once
// The auto mode's count on the module 19 window: the runs left as a label
// and a sprite that shows whether any are left.

#include <array>
#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class UILabel;
class UISprite;

class CModule19CountView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule19CountView, engine::MonoBehaviour)
public:
    // The decimal count; a negative count empties the label.
    void SetCount(std::int32_t count);
    // The second sprite name when `on`, else the third.
    void SetLook(bool on);

    void SetParts(UILabel* label, UISprite* sprite);
    std::array<std::string, 3> spriteNames;

private:
    engine::Ref<UILabel> label_;
    engine::Ref<UISprite> sprite_;
};
