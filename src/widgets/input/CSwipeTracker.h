#pragma once
// A self-contained swipe tracker over one rectangle, with its own camera
// for the pointer: classifies a press by the ratio of its movement (or, in
// angle mode, by its direction), hands out steps of kStepSize units and
// keeps moving with inertia after the release.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"

namespace engine {
class Camera;
}

class CSwipeTracker {
public:
    // The camera the pointer is read through, found by this name at construction.
    static constexpr std::string_view kCameraName = "Swipe Camera";
    static constexpr float kStepSize = 80.0f;
    // A press is classified past this much movement.
    static constexpr float kDecideDistance = 10.0f;
    // Angle mode: directions within kAngleTolerance of the start angle are other drags.
    static constexpr float kAngleTolerance = 40.0f;
    static constexpr float kAngleTargetX = -52.0f;
    static constexpr float kAngleTargetY = 95.0f;

    CSwipeTracker();

    void Update();
    // Whole steps of a swipe (state 1); each one taken out of the movement.
    std::int32_t TakeSteps();
    std::int32_t GetState() const noexcept { return state_; }
    void SetState(std::int32_t state) noexcept { state_ = state; }
    std::int32_t GetPhase() const noexcept { return phase_; }
    void SetPhase(std::int32_t phase) noexcept { phase_ = phase; }
    const engine::Vector3& GetVelocity() const noexcept { return velocity_; }
    const engine::Vector3& GetLastDelta() const noexcept { return lastDelta_; }
    void SetArea(std::int32_t xMin, std::int32_t yMax, std::int32_t xMax, std::int32_t yMin);
    // Angle mode over the wide rectangle.
    void UseWideArea();
    void AddOffset(float dx, float dy) noexcept {
        movedX_ += dx;
        movedY_ += dy;
    }
    bool IsPointerInArea() const;
    // The mouse through the camera, in the camera's space scaled to 512 × 384 units.
    engine::Vector3 GetPointer() const;

    float GetMovedX() const noexcept { return movedX_; }
    float GetMovedY() const noexcept { return movedY_; }
    bool IsAngleMode() const noexcept { return angleMode_; }

private:
    void HeldStep();
    void ReleaseStep();

    bool fresh_ = true;
    float movedX_ = 0.0f;
    float movedY_ = 0.0f;
    std::int32_t state_ = 0;
    float xMin_ = -512.0f;
    float yMax_ = -186.0f;
    float xMax_ = 50.0f;
    float yMin_ = -375.0f;
    engine::Vector3 startPoint_;
    engine::Vector3 previousPoint_;
    engine::Vector3 velocity_;
    engine::Vector3 decay_{1.0f, 1.0f, 0.0f};
    float lastTime_ = 0.0f;
    bool firstStep_ = true;
    engine::Vector3 lastDelta_;
    float spring_ = 2.0f;
    std::int32_t phase_ = 0;
    bool angleMode_ = false;
    float startAngle_ = 0.0f;
    engine::Ref<engine::Camera> camera_;
};
