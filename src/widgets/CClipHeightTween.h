#pragma once
// Opens or closes a panel vertically: animates its clip height from one value
// to another over a duration (real time), centred at (0, 0) over the whole
// screen width, and keeps applying the end height once there.

#include "engine/objects/MonoBehaviour.h"

class UIPanel;

class CClipHeightTween : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CClipHeightTween, engine::MonoBehaviour)
public:
    CClipHeightTween() = default;
    CClipHeightTween(const CClipHeightTween& other);

    // The component on the object (added when missing), with a panel there
    // (added when missing), started now.
    static CClipHeightTween* Attach(engine::GameObject* object, float duration, float fromHeight, float toHeight);
    void Restart();
    void Apply(float t);

    float fromHeight = 0.0f;
    float toHeight = 0.0f;
    float duration = 0.0f;
    engine::Ref<UIPanel> panel;
    bool running = false;
    float startTime = 0.0f;
    float lastTime = 0.0f;

protected:
    void Update() override;
};
