#pragma once
// Pans a layer (its own object) inside a fixed view rectangle while mouse
// button 0 drags: directly with the pointer, or smoothly, by tweening
// towards a target that follows the pointer. The limits come at start from
// the content's size (its local scale) and the view's; the module 10
// window places the layer through SetPositionClamped.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CDragPanView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDragPanView, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kModeDirect = 0;
    static constexpr std::int32_t kModeSmooth = 1;
    static constexpr const char* kPressMethod = "OnContentPressed";
    static constexpr const char* kStartLogText = ": drag-pan view started";

    CDragPanView() = default;
    CDragPanView(const CDragPanView& other);

    // The child that carries the picture; its local scale is its size.
    engine::Ref<engine::GameObject> content;
    // Settings of the component in the scene.
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    std::int32_t mode = kModeDirect;
    bool restrictToView = false;
    bool logStart = false;

    float tweenTime = 0.3f;

    // The layer's local position with x and y clamped to the limits.
    void SetPositionClamped(float x, float y);
    // The layer's local position unclamped; the smooth target is pulled to
    // the limit that x or y passes.
    void MoveTo(float x, float y);
    bool IsInsideView(float x, float y) const noexcept;
    // The content's press message; the drag itself is read each frame.
    void OnContentPressed() {}

    float GetMinX() const noexcept { return minX_; }
    float GetMaxX() const noexcept { return maxX_; }
    float GetMinY() const noexcept { return minY_; }
    float GetMaxY() const noexcept { return maxY_; }
    float GetTargetX() const noexcept { return targetX_; }
    float GetTargetY() const noexcept { return targetY_; }
    const engine::Vector3& GetLastPointer() const noexcept { return lastPointer_; }

protected:
    void Start() override;
    void Update() override;

private:
    void DragDirect();
    void DragSmooth();

    float minX_ = 0.0f;
    float maxX_ = 0.0f;
    float maxY_ = 0.0f;
    float minY_ = 0.0f;
    engine::Vector3 lastPointer_{0, 0, 0};
    float targetX_ = 0.0f;
    float targetY_ = 0.0f;
};
