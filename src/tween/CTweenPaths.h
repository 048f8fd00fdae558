#pragma once
// Path geometry of the tween engine: a smooth curve through an ordered list
// of nodes in world space, as followed by the move-along-path tween, the named
// tween paths and game code that places objects on paths.
// The tween component derives from this class, so these operations and
// TweenSpline are also reachable as members of the component.

#include <span>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

class CTweenPaths {
  public:
    // The curve of a prepared path, kept by a move-along-path tween and
    // sampled every frame.
    class TweenSpline {
      public:
        explicit TweenSpline(std::span<const engine::Vector3> controlPoints);
        // Takes the list and its storage.
        explicit TweenSpline(std::vector<engine::Vector3>&& controlPoints) : points(std::move(controlPoints)) {}

        // The curve point at `fraction` of the path (see InterpolatePath).
        engine::Vector3 Interpolate(float fraction) const;

        std::vector<engine::Vector3> points;
    };

    // The control points of nodes P[0..n-1]: the nodes with one reflected
    // point padded at each end, or, for a closed path (first node equal to
    // the last), the neighbours across the joint so the curve runs smoothly
    // through it. Throws IndexOutOfRangeError for an empty list.
    static std::vector<engine::Vector3> BuildControlPoints(std::span<const engine::Vector3> nodes);
    // The same into `out`, whose storage is kept (`out` must not be `nodes`).
    static void BuildControlPoints(std::span<const engine::Vector3> nodes, std::vector<engine::Vector3>& out);

    // The point at `fraction` of the uniform Catmull-Rom curve over the
    // control points: 0 gives the first node, 1 the last, k/(n-1) node k.
    // Beyond 1 the last section's cubic goes on. Throws IndexOutOfRangeError
    // for fewer than two nodes' worth of control points and for a fraction
    // below 0 (or not a number).
    static engine::Vector3 InterpolatePath(std::span<const engine::Vector3> controlPoints,
                                           float fraction);

    // Length of the curve through the nodes, measured as a polyline of
    // 20 samples per node.
    static float MeasurePath(std::span<const engine::Vector3> nodes);

    // The curve point at `percent` (a fraction, 0 to 1) of the path.
    static engine::Vector3 PathPointAt(std::span<const engine::Vector3> nodes, float percent);

  private:
    static constexpr int kSamplesPerNode = 20;
};
