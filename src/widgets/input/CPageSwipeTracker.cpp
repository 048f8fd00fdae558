/*
 * Each Update reads the button phase and drives one gesture: a press inside an area makes it
 * active, held frames add up the pointer's movement, and once the sum is large enough the angle
 * from the start point to the pointer sets the direction. The release runs one inertia step and
 * clears the direction for the next press. TakeStep draws on the same movedX_ total that the held
 * frames fill.
 */
#include "widgets/input/CPageSwipeTracker.h"

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/objects/Time.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIMath.h"
#include "widgets/input/TPointerPhase.h"

namespace {

float Angle(const engine::Vector3& from, const engine::Vector3& to) {
    return CCommonUtil::AngleDegrees(engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y));
}

}  // namespace

bool TSwipeArea::ContainsPointer() const {
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    return Contains(p.x, p.y);
}

std::int32_t TSwipeArea::Classify(float x, float y, float z) const {
    return ClassifyTowards(x, y, z, CCommonUtil::GetMouseLocalPoint());
}

std::int32_t TSwipeArea::ClassifyTowards(float x, float y, float z, const engine::Vector3& pointer) const {
    if (!Contains(x, y)) return 0;
    const engine::Vector3 start(x, y, z);
    const float g = Angle(start, engine::Vector3(referenceX, referenceY, referenceZ));
    const float h = Angle(start, pointer);
    // With the start at y = -100, a pointer at 200 degrees passes the first two tests; a reference
    // at 190 with a tolerance of 15 then gives 2, since 10 < 15, while one at 150 gives 1.
    if (50.0f < h && h < 130.0f) return 2;
    if (y > CPageSwipeTracker::kTopY && 60.0f < h && h < 300.0f) return 2;
    if (std::fabs(h - g) < tolerance) return 2;
    return 1;
}

void CPageSwipeTracker::SetDirection(std::int32_t value) {
    // The callback runs while direction_ is still 0, so GetDirection inside it answers 0.
    if (direction_ == 0 && value != 0) RunCallback();
    direction_ = value;
}

void CPageSwipeTracker::AddArea(float xMin, float yMax, float xMax, float yMin, float referenceX, float referenceY,
                                float referenceZ, float tolerance) {
    areas_.push_back({xMin, yMax, xMax, yMin, referenceX, referenceY, referenceZ, tolerance});
}

bool CPageSwipeTracker::IsPointerInAnyArea() const {
    if (areas_.empty()) return false;
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    for (const TSwipeArea& area : areas_)
        if (area.Contains(p.x, p.y)) return true;
    return false;
}

std::int32_t CPageSwipeTracker::ClassifyByAreas() const {
    const engine::Vector3 pointer = CCommonUtil::GetMouseLocalPoint();
    // ClassifyTowards answers 0 only for an area that does not contain the start point, so where
    // areas overlap the one added first decides.
    for (const TSwipeArea& area : areas_)
        if (const std::int32_t c = area.ClassifyTowards(startPoint_.x, startPoint_.y, startPoint_.z, pointer); c != 0)
            return c;
    return 0;
}

void CPageSwipeTracker::Update() {
    phase_ = pointer_input::ReadPhase();
    if (phase_ == 1) {
        movedX_ = movedY_ = 0.0f;
        handedOut_ = 0.0f;
        active_ = IsPointerInAnyArea();
    } else if (phase_ == 2) {
        if (active_) HeldStep();
    } else if (phase_ == 3 && active_) {
        ReleaseStep();
        fresh_ = true;
        direction_ = 0;
        lastDelta_ = engine::Vector3();
        handedOut_ = 0.0f;
    }
}

void CPageSwipeTracker::HeldStep() {
    const bool in = IsPointerInAnyArea();
    if (fresh_ && in) {
        startPoint_ = previousPoint_ = CCommonUtil::GetMouseLocalPoint();
        fresh_ = false;
        // The release step then counts no time; otherwise it would count all the time since the
        // previous release, when lastTime_ was last set.
        firstStep_ = true;
        velocity_ = engine::Vector3();
        lastDelta_ = engine::Vector3();
    }
    // Once started, the gesture is followed outside the areas too.
    if (!fresh_) {
        const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
        lastDelta_ = p - previousPoint_;
        velocity_ = pointer_input::SmoothVelocity(velocity_, lastDelta_);
        movedX_ += lastDelta_.x;
        movedY_ += lastDelta_.y;
        previousPoint_ = p;
    }
    if (direction_ != 0) return;
    const float s = std::fabs(movedX_) + std::fabs(movedY_);
    const bool decided = s > kDecideDistance || (startPoint_.y > kTopY && s > kDecideNearTop);
    if (!decided) return;
    if (locked_) {
        RunCallback();
        direction_ = 2;
        return;
    }
    const std::int32_t c = ClassifyByAreas();
    if (c != 0) RunCallback();
    direction_ = c;
}

void CPageSwipeTracker::ReleaseStep() {
    pointer_input::ReleaseStep(firstStep_, lastTime_, velocity_, decay_, spring_, movedX_, movedY_);
}

float CPageSwipeTracker::TakeStep() {
    if (locked_) return 0.0f;
    if (direction_ == 1) {
        // A total of 12.7 with nothing handed out returns 12 and leaves 0.7 for the next call;
        // -12.7 returns -12 and leaves -0.7.
        const float d = movedX_ - handedOut_;
        handedOut_ = 0.0f;
        const float whole = std::trunc(d);
        movedX_ = d - whole;
        return whole;
    }
    if (fresh_) {
        handedOut_ = 0.0f;
        movedX_ = 0.0f;
        return 0.0f;
    }
    const float d = movedX_ - handedOut_;
    handedOut_ = movedX_;
    return d;
}
