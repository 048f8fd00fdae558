#pragma once
// The chat window's resize grip: each frame its position is clamped to its
// bounds and the accepted step moves or scales the listed targets and
// resizes the window by the same amount. A grip that stands within its
// bounds leaves the Update pass until something moves; its bounds and
// targets are set before its first frame.

#include <cstdint>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CDragListScreen;

// A target of the grip and what a step (dx, dy) does to it: 0 position x
// and y, 1 position x, 2 position y, 3 scale x and y, 4 scale x, 5 scale y.
struct TResizeTarget {
    engine::Ref<engine::Transform> target;
    std::int32_t mode = 0;
};

class CChatResizeHandle : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CChatResizeHandle, engine::MonoBehaviour)
public:
    float maxX = 0.0f;
    float maxY = 0.0f;
    float minX = 0.0f;
    float minY = 0.0f;
    float storedX = 0.0f;
    float storedY = 0.0f;
    engine::Ref<CDragListScreen> screen;
    std::vector<TResizeTarget> targets;

    void AddTargetMode(engine::Transform* target, std::int32_t mode);
    // Kind 1 scales (mode 3); any other moves (mode 0).
    void AddTarget(engine::Transform* target, std::int32_t kind) { AddTargetMode(target, kind == 1 ? 3 : 0); }
    // The step from the stored place to the grip's place kept within bounds.
    void ClampDelta(float& dx, float& dy) const;
    void Apply();

protected:
    void Start() override;
    void Update() override;
};
