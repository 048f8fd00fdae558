/*
 * Holds the hover and pressed factors, both applied to one resting scale that is captured on first
 * use.
 */
#pragma once
// Scales a target up on hover and press, back after.

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class UIButtonScale : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIButtonScale, engine::MonoBehaviour)
public:
    UIButtonScale() = default;

    // Null scales the object's own transform.
    engine::Ref<engine::Transform> tweenTarget;
    engine::Vector3 hover{1.1f, 1.1f, 1.1f};
    engine::Vector3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;

    void OnHover(bool isOver);
    void OnPress(bool isPressed);

protected:
    void Start() override { Init(); }
    void OnDisable() override;

private:
    void Init();
    engine::Transform* Target();
    // Meaningful once inited_ is set; until then OnDisable leaves the target alone.
    engine::Vector3 scale_{1.0f, 1.0f, 1.0f};
    bool inited_ = false;
};
