/*
 * Answers ray and overlap queries by projecting onto box axes and comparing intervals. The ray
 * test narrows one entry-to-exit interval axis by axis, while the overlap test looks for a
 * direction in which the two projections leave a gap. Both rely on the axes being unit length.
 */
#include "engine/math/OrientedBox.h"

#include <cmath>
#include <utility>

namespace engine {

bool OrientedBox::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          float& distance, Vector3& normal) const {
    constexpr float kParallel = 1e-8f;
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = -1;
    float nearSign = 1.0f;
    const Vector3 toCenter = center - origin;
    for (int i = 0; i < 3; ++i) {
        const float e = Vector3::Dot(axis[i], toCenter);
        const float f = Vector3::Dot(axis[i], direction);
        // A ray parallel to this pair of faces never crosses them, so it misses unless its origin,
        // at -e from the center, already lies between them.
        if (std::fabs(f) < kParallel) {
            if (-e - half[i] > 0.0f || -e + half[i] < 0.0f) return false;
            continue;
        }
        // With e = 5, half = 1 and f = 1 these are 6 and 4, swapped so the ray enters at 4 and
        // leaves at 6.
        float t1 = (e + half[i]) / f;
        float t2 = (e - half[i]) / f;
        if (t1 > t2) std::swap(t1, t2);
        // Moving along the axis, the ray enters through the face on its negative side.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = f > 0.0f ? -1.0f : 1.0f;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar || tFar < 0.0f) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    distance = tNear;
    normal = axis[nearAxis] * nearSign;
    return true;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // Candidate axes: each box's three and their nine cross products.
    auto separated = [&](const Vector3& l) {
        // Parallel edges give a near-zero cross product that can't separate anything; the face
        // axes cover that case.
        if (l.sqrMagnitude() < 1e-10f) return false;
        const Vector3 d = other.center - center;
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // l need not be unit length, because both sides of the final comparison scale with it.
            ra += half[i] * std::fabs(Vector3::Dot(axis[i], l));
            rb += other.half[i] * std::fabs(Vector3::Dot(other.axis[i], l));
        }
        return std::fabs(Vector3::Dot(d, l)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(axis[i]) || separated(other.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(axis[i], other.axis[j]))) return false;
    return true;
}

}  // namespace engine
