/*
 * Writes a count and an on or off look to the two parts given by SetParts; without a part the
 * matching setter does nothing.
 */
#include "screens/module19/CModule19CountView.h"

#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CModule19CountView);

void CModule19CountView::SetParts(UILabel* label, UISprite* sprite) {
    label_ = engine::Ref<UILabel>(label);
    sprite_ = engine::Ref<UISprite>(sprite);
}

void CModule19CountView::SetCount(std::int32_t count) {
    // Zero still shows as 0.
    if (UILabel* label = label_.get()) label->set_text(count < 0 ? std::string() : std::to_string(count));
}

void CModule19CountView::SetLook(bool on) {
    if (UISprite* sprite = sprite_.get()) sprite->set_spriteName(on ? spriteNames[1] : spriteNames[2]);
}
