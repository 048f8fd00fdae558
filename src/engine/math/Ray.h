#pragma once
// A half-line from an origin along a direction that is always unit length
// (or zero when given a zero direction).

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Ray() noexcept = default;
    Ray(const Vector3& origin, const Vector3& direction) noexcept
        : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const noexcept { return origin_; }
    void set_origin(const Vector3& value) noexcept { origin_ = value; }
    const Vector3& direction() const noexcept { return direction_; }
    void set_direction(const Vector3& value) noexcept { direction_ = value.normalized(); }

    Vector3 GetPoint(float distance) const noexcept { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace engine
