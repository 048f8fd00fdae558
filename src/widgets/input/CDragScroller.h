#pragma once
// Moves its own object up and down between 0 and a limit set by a target's
// height while the pointer drags vertically or the scroll wheel turns, with
// a short tween to each new position; a drag that travels more than
// kBlockTravel units raises the hub's click blocker so that the release is
// not taken as a tap on what lies under the pointer.

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CDragScroller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDragScroller, engine::MonoBehaviour)
public:
    static constexpr float kViewHeight = 384.0f;
    static constexpr float kBlockTravel = 33.0f;
    static constexpr float kTweenSeconds = 0.3f;
    // A wheel step of 1 moves this many units.
    static constexpr float kWheelUnits = 1000.0f;
    static constexpr const char* kBeginDragMethod = "BeginDrag";

    CDragScroller() = default;
    CDragScroller(const CDragScroller& other);

    // The content whose local scale y sets the limit; configured on the component.
    engine::Ref<engine::GameObject> target;

    void BeginDrag();
    void RefreshLimit();

    float GetLimit() const noexcept { return limit_; }
    float GetCurrentY() const noexcept { return currentY_; }
    float GetTravel() const noexcept { return travel_; }
    bool IsPressed() const noexcept { return pressed_; }
    bool NeedsPressOnTarget() const noexcept { return needsPressOnTarget_; }

protected:
    void Start() override;
    void Update() override;

private:
    void MoveBy(float dy);

    bool pressed_ = false;
    float limit_ = 0.0f;
    engine::Vector3 lastPoint_;
    bool needsPressOnTarget_ = false;
    float travel_ = 0.0f;
    float currentY_ = 0.0f;
};
