// Paths given as transforms, placing objects on paths, and drawing paths as
// gizmo lines.

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/gui/Gizmos.h"
#include "engine/objects/GameObject.h"
#include "tween/CTweenEngine.h"

using engine::Color;
using engine::Gizmos;
using engine::Transform;
using engine::Vector3;

namespace {

// Walks the curve in 20 steps per node and hands each step's two ends on.
template <class Segment>
void WalkCurve(std::span<const Vector3> nodes, Segment segment) {
    // Built once per walk, since every step samples the same control points.
    const std::vector<Vector3> c = CTweenPaths::BuildControlPoints(nodes);
    Vector3 previous = CTweenPaths::InterpolatePath(c, 0.0f);
    // Three nodes give 60 steps. The first ends at 1/60 and the last at 60/60, exactly 1, so the
    // walk reaches the end of the curve.
    const int steps = static_cast<int>(nodes.size()) * 20;
    for (int k = 1; k <= steps; ++k) {
        const Vector3 current =
            CTweenPaths::InterpolatePath(c, static_cast<float>(k) / static_cast<float>(steps));
        // The newer point comes first and the older one second.
        segment(current, previous);
        previous = current;
    }
}

}  // namespace

// Takes a snapshot of world positions for the overloads that accept transforms; moving a node
// afterwards does not change the result. One missing node fails the whole path.
std::vector<Vector3> CTweenEngine::PositionsOf(std::span<Transform* const> nodes) {
    std::vector<Vector3> points;
    points.reserve(nodes.size());
    for (Transform* t : nodes) {
        if (!t) throw engine::NullReferenceError("Tween: a path node transform is missing");
        points.push_back(t->position());
    }
    return points;
}

// PositionsOf returns a vector, which selects the point overload instead of calling this one
// again. It is a temporary that lives until the call returns, so the span over it must not be kept
// longer.
float CTweenEngine::MeasurePath(std::span<Transform* const> nodes) { return MeasurePath(PositionsOf(nodes)); }

Vector3 CTweenEngine::PathPointAt(std::span<Transform* const> nodes, float percent) {
    return PathPointAt(PositionsOf(nodes), percent);
}

void CTweenEngine::PlaceOnPath(Transform* object, std::span<const Vector3> nodes, float percent) {
    if (!object) throw engine::NullReferenceError("Tween: the object to place is missing");
    // Sets the world position; the object's rotation is not touched.
    object->set_position(PathPointAt(nodes, percent));
}
void CTweenEngine::PlaceOnPath(Transform* object, std::span<Transform* const> nodes, float percent) {
    // The node list is built before the object is checked, so a missing node is reported ahead of
    // a missing object.
    PlaceOnPath(object, PositionsOf(nodes), percent);
}
void CTweenEngine::PlaceOnPath(engine::GameObject* object, std::span<const Vector3> nodes, float percent) {
    if (!object) throw engine::NullReferenceError("Tween: the object to place is missing");
    PlaceOnPath(object->transform(), nodes, percent);
}
void CTweenEngine::PlaceOnPath(engine::GameObject* object, std::span<Transform* const> nodes, float percent) {
    // Checked here because the next line already calls into the object; the transform overload's
    // own check would come too late.
    if (!object) throw engine::NullReferenceError("Tween: the object to place is missing");
    PlaceOnPath(object->transform(), PositionsOf(nodes), percent);
}

void CTweenEngine::DrawPolyline(std::span<const Vector3> nodes, Color color) {
    // Set ahead of the empty test, so even an empty path changes the gizmo colour, and it is not
    // restored afterwards.
    Gizmos::set_color(color);
    if (nodes.empty()) return;
    // Four nodes give three lines, a single node none.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) Gizmos::DrawLine(nodes[i], nodes[i + 1]);
}
void CTweenEngine::DrawPolyline(std::span<Transform* const> nodes, Color color) {
    DrawPolyline(PositionsOf(nodes), color);
}
void CTweenEngine::DrawPolylineAsGizmo(std::span<const Vector3> nodes, Color color) { DrawPolyline(nodes, color); }
void CTweenEngine::DrawPolylineAsGizmo(std::span<Transform* const> nodes, Color color) {
    DrawPolyline(PositionsOf(nodes), color);
}
void CTweenEngine::DrawPolylineInEditor(std::span<const Vector3> nodes, Color color) {
    Gizmos::set_color(color);
    if (nodes.empty()) return;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) CScreenLogger::ConsoleError(kErrEditorPolyline);
}
void CTweenEngine::DrawPolylineInEditor(std::span<Transform* const> nodes, Color color) {
    DrawPolylineInEditor(PositionsOf(nodes), color);
}

void CTweenEngine::DrawPathCurve(std::span<const Vector3> nodes, Color color) {
    Gizmos::set_color(color);
    // Keeps an empty path away from BuildControlPoints and the sampling in WalkCurve.
    if (nodes.empty()) return;
    // The curve is drawn as short straight lines, 20 per node, so five nodes make 100.
    WalkCurve(nodes, [](const Vector3& a, const Vector3& b) { Gizmos::DrawLine(a, b); });
}
void CTweenEngine::DrawPathCurve(std::span<Transform* const> nodes, Color color) {
    DrawPathCurve(PositionsOf(nodes), color);
}
void CTweenEngine::DrawPathCurveAsGizmo(std::span<const Vector3> nodes, Color color) { DrawPathCurve(nodes, color); }
void CTweenEngine::DrawPathCurveAsGizmo(std::span<Transform* const> nodes, Color color) {
    DrawPathCurve(PositionsOf(nodes), color);
}
void CTweenEngine::DrawPathCurveInEditor(std::span<const Vector3> nodes, Color color) {
    Gizmos::set_color(color);
    if (nodes.empty()) return;
    WalkCurve(nodes, [](const Vector3&, const Vector3&) { CScreenLogger::ConsoleError(kErrEditorCurve); });
}
void CTweenEngine::DrawPathCurveInEditor(std::span<Transform* const> nodes, Color color) {
    // The positions are collected before the colour is set, so a missing node throws with the
    // gizmo colour unchanged.
    DrawPathCurveInEditor(PositionsOf(nodes), color);
}
