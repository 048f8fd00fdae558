#pragma once
// Follows one press of the primary button that begins inside one of its
// screen areas and classifies it once it has moved far enough: 1 a paging
// swipe, 2 any other drag. Its owner (the item page view) polls it once per
// frame and takes the horizontal movement in steps.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"

// A rectangle of the UI (edges exclusive) with a reference point: gestures
// heading toward that point, within the tolerance in degrees, are other drags.
struct TSwipeArea {
    float xMin = 0.0f;
    float yMax = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float referenceX = 0.0f;
    float referenceY = 0.0f;
    float referenceZ = 0.0f;
    float tolerance = 0.0f;

    bool Contains(float x, float y) const noexcept { return xMin < x && x < xMax && yMin < y && y < yMax; }
    // The current pointer strictly inside.
    bool ContainsPointer() const;
    // For a gesture that started at (x, y, z): 0 outside, else 1 or 2 by the
    // direction to the current pointer.
    std::int32_t Classify(float x, float y, float z) const;
    // The same with the pointer given.
    std::int32_t ClassifyTowards(float x, float y, float z, const engine::Vector3& pointer) const;
};

class CPageSwipeTracker {
public:
    // A gesture is decided past this much movement ...
    static constexpr float kDecideDistance = 25.0f;
    // ... or past kDecideNearTop when it starts above kTopY.
    static constexpr float kDecideNearTop = 5.0f;
    static constexpr float kTopY = -55.0f;

    void Update();

    std::int32_t GetDirection() const noexcept { return direction_; }
    // A change from 0 to another value runs the callback.
    void SetDirection(std::int32_t value);
    // The horizontal movement to apply: whole units of a paging swipe (the
    // fraction stays), else the movement since the last call.
    float TakeStep();
    void AddArea(float xMin, float yMax, float xMax, float yMin, float referenceX, float referenceY,
                 float referenceZ, float tolerance);
    void ClearAreas() { areas_.clear(); }
    const std::vector<TSwipeArea>& GetAreas() const noexcept { return areas_; }
    void SetLocked(bool locked) noexcept { locked_ = locked; }
    std::int32_t GetPhase() const noexcept { return phase_; }
    void SetPhase(std::int32_t phase) noexcept { phase_ = phase; }
    void AddOffset(float dx, float dy) noexcept {
        movedX_ += dx;
        movedY_ += dy;
    }
    bool IsPointerInAnyArea() const;
    std::int32_t ClassifyByAreas() const;
    // Runs when the direction is first decided in a press; set by the owner.
    void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }

    float GetMovedX() const noexcept { return movedX_; }
    float GetMovedY() const noexcept { return movedY_; }
    bool IsFresh() const noexcept { return fresh_; }
    const engine::Vector3& GetVelocity() const noexcept { return velocity_; }

private:
    void HeldStep();
    void ReleaseStep();
    void RunCallback() {
        if (callback_) callback_();
    }

    bool fresh_ = true;
    float movedX_ = 0.0f;
    float movedY_ = 0.0f;
    std::int32_t direction_ = 0;
    std::function<void()> callback_;
    std::vector<TSwipeArea> areas_;
    engine::Vector3 startPoint_;
    engine::Vector3 previousPoint_;
    engine::Vector3 velocity_;
    engine::Vector3 decay_{1.0f, 1.0f, 0.0f};
    float lastTime_ = 0.0f;
    bool firstStep_ = true;
    engine::Vector3 lastDelta_;
    bool locked_ = false;
    bool active_ = false;
    float handedOut_ = 0.0f;
    float spring_ = 2.0f;
    std::int32_t phase_ = 0;
};
