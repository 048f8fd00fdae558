#pragma once
// Tints a target widget on hover and press, back to its own colour after.

#include "engine/math/Color.h"
#include "engine/objects/MonoBehaviour.h"

class UIButtonColor : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIButtonColor, engine::MonoBehaviour)
public:
    UIButtonColor() = default;

    // Null tints the object itself.
    engine::Ref<engine::GameObject> tweenTarget;
    engine::Color hover{0.6f, 1.0f, 0.2f, 1.0f};
    engine::Color pressed{1.0f, 0.9f, 0.6f, 1.0f};
    float duration = 0.2f;

    // The colour the target has when idle.
    const engine::Color& defaultColor();
    void set_defaultColor(const engine::Color& c);

    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);

protected:
    void Start() override { Init(); }
    void OnDisable() override;
    void Init();
    engine::GameObject* Target();
    bool inited_ = false;

private:
    engine::Color color_ = engine::Color::white;
};
