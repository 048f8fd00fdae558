#pragma once
// A colour-tinting button that can be switched off: disabled, its collider
// takes no hits and its target shows the disabled colour.

#include "toolkit/UIButtonColor.h"

class UIButton : public UIButtonColor {
    ENGINE_COMPONENT(UIButton, UIButtonColor)
public:
    UIButton() = default;

    engine::Color disabledColor = engine::Color::grey;

    // Enabled when the component is and the object's collider is on.
    bool isEnabled() const;
    void set_isEnabled(bool value);
    // Shows the colour of the current state at once.
    void UpdateColor(bool shouldBeEnabled, bool immediate);

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;

protected:
    void OnEnable() override;
};
