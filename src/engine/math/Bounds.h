#pragma once
// An axis-aligned box given by its centre and half-size (extents), as the
// engine's colliders and renderers report their world bounds.

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() noexcept = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) noexcept : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const noexcept { return extents * 2.0f; }
    void set_size(const Vector3& value) noexcept { extents = value * 0.5f; }
    constexpr Vector3 min() const noexcept { return center - extents; }
    constexpr Vector3 max() const noexcept { return center + extents; }
    void set_min(const Vector3& value) noexcept { SetMinMax(value, max()); }
    void set_max(const Vector3& value) noexcept { SetMinMax(min(), value); }

    void SetMinMax(const Vector3& newMin, const Vector3& newMax) noexcept {
        extents = (newMax - newMin) * 0.5f;
        center = newMin + extents;
    }
    // Faces count as inside.
    constexpr bool Contains(const Vector3& point) const noexcept {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    void Encapsulate(const Vector3& point) noexcept { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) noexcept {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the size by `amount` along every axis (half of it on each side).
    void Expand(float amount) noexcept { Expand(Vector3(amount, amount, amount)); }
    void Expand(const Vector3& amount) noexcept { extents += amount * 0.5f; }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& other) const noexcept {
        const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    // True when the ray meets the box; `distance` is how far along the ray
    // it enters, which is negative when the ray starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const noexcept {
        float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
        const Vector3 lo = min(), hi = max();
        for (int axis = 0; axis < 3; ++axis) {
            const float o = ray.origin()[axis], d = ray.direction()[axis];
            if (d == 0.0f) {
                if (o < lo[axis] || o > hi[axis]) return false;
                continue;
            }
            float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            tNear = Mathf::Max(tNear, t1);
            tFar = Mathf::Min(tFar, t2);
            if (tNear > tFar || tFar < 0.0f) return false;
        }
        distance = tNear;
        return true;
    }
    bool IntersectRay(const Ray& ray) const noexcept {
        float distance;
        return IntersectRay(ray, distance);
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) noexcept {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace engine
