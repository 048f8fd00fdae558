#pragma once
// The top of a UI: scales its tree so that the virtual UI screen of
// 512 × 384 units fills the real screen at min(w/512, h/384) pixels per
// unit, for a camera whose orthographic size is 1 (two world units from the
// bottom edge of the screen to the top).

#include "engine/objects/MonoBehaviour.h"

class UIRoot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIRoot, engine::MonoBehaviour)
public:
    static constexpr float kVirtualWidth = 512.0f;
    static constexpr float kVirtualHeight = 384.0f;

    UIRoot() = default;

    // Screen pixels per virtual unit.
    static float GetScale();
    static float GetScale(int screenWidth, int screenHeight);
    // World units per virtual unit under a root (the local scale it sets).
    static float GetWorldScale();

    // Off: the root keeps the scale it has.
    bool automatic = true;

protected:
    void Start() override { UpdateScale(); }
    void Update() override { UpdateScale(); }

private:
    void UpdateScale();
};
