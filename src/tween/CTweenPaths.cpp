#include "tween/CTweenPaths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/objects/Errors.h"

using engine::Vector3;

CTweenPaths::TweenSpline::TweenSpline(std::span<const Vector3> controlPoints)
    : points(controlPoints.begin(), controlPoints.end()) {}

Vector3 CTweenPaths::TweenSpline::Interpolate(float fraction) const {
    return InterpolatePath(points, fraction);
}

std::vector<Vector3> CTweenPaths::BuildControlPoints(std::span<const Vector3> nodes) {
    std::vector<Vector3> c;
    BuildControlPoints(nodes, c);
    return c;
}

void CTweenPaths::BuildControlPoints(std::span<const Vector3> nodes, std::vector<Vector3>& c) {
    const auto n = static_cast<std::ptrdiff_t>(nodes.size());
    c.assign(nodes.size() + 2, Vector3{});
    std::copy(nodes.begin(), nodes.end(), c.begin() + 1);

    const char* what = "path control point";
    engine::At(c, 0, what) =
        engine::At(c, 1, what) + (engine::At(c, 1, what) - engine::At(c, 2, what));
    engine::At(c, n + 1, what) =
        engine::At(c, n, what) + (engine::At(c, n, what) - engine::At(c, n - 1, what));

    // A path whose first node is its last runs as a loop: the padding then
    // comes from the nodes on the other side of the joint.
    if (engine::At(c, 1, what) == engine::At(c, n, what)) {
        c[0] = engine::At(c, n - 1, what);
        c[static_cast<std::size_t>(n + 1)] = engine::At(c, 2, what);
    }
}

Vector3 CTweenPaths::InterpolatePath(std::span<const Vector3> controlPoints, float fraction) {
    const auto m = static_cast<std::ptrdiff_t>(controlPoints.size());
    const auto sections =
        static_cast<int>(std::min<std::ptrdiff_t>(m - 3, std::numeric_limits<int>::max()));
    const int lastSection = sections - 1;
    const float x = static_cast<float>(sections) * fraction;

    // The section index is limited before it becomes an integer, so a huge
    // fraction stays on the last section and one that is not a number, like
    // one below 0, selects no section at all.
    const float whole = std::floor(x);
    std::ptrdiff_t section;
    if (!(whole >= 0.0f))
        section = -1;
    else if (whole >= static_cast<float>(lastSection))
        section = lastSection;
    else
        section = static_cast<std::ptrdiff_t>(whole);

    const char* what = "path section";
    const Vector3& a = engine::At(controlPoints, section, what);
    const Vector3& b = engine::At(controlPoints, section + 1, what);
    const Vector3& c = engine::At(controlPoints, section + 2, what);
    const Vector3& d = engine::At(controlPoints, section + 3, what);

    const float u = x - static_cast<float>(section);
    const float u2 = u * u;
    const float u3 = u * u * u;
    // Uniform Catmull-Rom (tension 0.5): passes through b at u = 0 and c at u = 1.
    const auto axis = [u, u2, u3](float pa, float pb, float pc, float pd) {
        return 0.5f * ((-pa + 3.0f * pb - 3.0f * pc + pd) * u3 +
                       (2.0f * pa - 5.0f * pb + 4.0f * pc - pd) * u2 + (-pa + pc) * u + 2.0f * pb);
    };
    return Vector3{axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y), axis(a.z, b.z, c.z, d.z)};
}

float CTweenPaths::MeasurePath(std::span<const Vector3> nodes) {
    // Measured at every path tween's start: the control points go to kept storage.
    thread_local std::vector<Vector3> c;
    BuildControlPoints(nodes, c);
    const auto steps = static_cast<std::int64_t>(nodes.size()) * kSamplesPerNode;
    float length = 0.0f;
    Vector3 previous = InterpolatePath(c, 0.0f);
    for (std::int64_t k = 1; k <= steps; ++k) {
        const Vector3 current =
            InterpolatePath(c, static_cast<float>(k) / static_cast<float>(steps));
        length += Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

Vector3 CTweenPaths::PathPointAt(std::span<const Vector3> nodes, float percent) {
    return InterpolatePath(BuildControlPoints(nodes), percent);
}
