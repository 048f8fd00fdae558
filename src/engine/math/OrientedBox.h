#pragma once
// A box in world space with its own axes: a box collider under its object's
// rotation and scale. Rays and overlaps are tested against it.

#include "engine/math/Vector3.h"

namespace engine {

struct OrientedBox {
    Vector3 center;
    Vector3 axis[3];  // unit axes
    float half[3] = {0.0f, 0.0f, 0.0f};

    // The distance along the ray where it enters the box and the entered
    // face's outward normal; false when the ray misses, starts inside, or
    // enters beyond `maxDistance`.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    // Separating-axis test; touching boxes overlap.
    bool Overlaps(const OrientedBox& other) const;
};

}  // namespace engine
