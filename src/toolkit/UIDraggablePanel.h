#pragma once
// Scrolls the content of a clipping panel on the same object: drags move
// the panel while its clip range moves the other way, so the content slides
// under a fixed window. After a drag the content coasts (momentum) and, when
// restricted, springs back within the clip area. Time is the engine clock.
// Documents set restrictWithinPanel, dragEffect and scale.

#include <functional>

#include "engine/math/Bounds.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class UIPanel;
class UIScrollBar;

class UIDraggablePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIDraggablePanel, engine::MonoBehaviour)
public:
    enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
    static constexpr float kSpringStrength = 13.0f;

    UIDraggablePanel() = default;
    UIDraggablePanel(const UIDraggablePanel& other);

    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    // Which axes move: (1, 0, 0) horizontal, (0, 1, 0) vertical.
    engine::Vector3 scale{1.0f, 1.0f, 0.0f};
    float scrollWheelFactor = 0.0f;
    float momentumAmount = 35.0f;
    // Where ResetPosition puts the content: 0 top/left … 1 bottom/right.
    engine::Vector2 relativePositionOnReset;
    engine::Ref<UIScrollBar> horizontalScrollBar;
    engine::Ref<UIScrollBar> verticalScrollBar;
    std::function<void()> onDragFinished;

    UIPanel* panel() const;
    // The content's box in the panel's space (recomputed after UpdateBounds).
    const engine::Bounds& bounds();
    void UpdateBounds() { boundsValid_ = false; }
    bool shouldMove();
    bool isDragging() const noexcept { return pressed_; }
    const engine::Vector3& momentum() const noexcept { return momentum_; }

    // Recomputes the bounds and puts the content at relativePositionOnReset.
    void ResetPosition();
    // Moves the content back within the clip area, at once or by a spring;
    // false when it was within already.
    bool RestrictWithinBounds(bool instant);
    // The content placed at a share of its free travel on each axis.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Moves the panel by `relative` (its own units) and the clip range back.
    void MoveRelative(const engine::Vector3& relative);
    void UpdateScrollbars(bool recalculateBounds);
    // The offset that brings the content within the clip area.
    engine::Vector3 CalculateConstrainOffset();

    // From the content's drag handles.
    void Press(bool pressed);
    void Drag(engine::Vector2 screenDelta);
    void Scroll(float delta);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void OnScrollBar(UIScrollBar* bar);
    // Clip area in the panel's space: min and max corners.
    void ClipArea(engine::Vector2& min, engine::Vector2& max) const;

    engine::Bounds bounds_;
    engine::Vector3 momentum_;
    float scrollAccumulator_ = 0.0f;
    bool boundsValid_ = false;
    bool pressed_ = false;
    bool ignoreScrollBars_ = false;
    bool hooked_ = false;
};
