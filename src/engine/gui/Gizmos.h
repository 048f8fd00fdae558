/*
 * Keeps a drawing colour and takes the drawing calls as empty functions, so that scripts which
 * draw gizmos still compile and run.
 */
#pragma once
// Editor-view drawing; the client has no editor view, so nothing is drawn.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Gizmos {
public:
    static Color color() noexcept { return color_; }
    static void set_color(const Color& value) noexcept { color_ = value; }
    static void DrawLine(const Vector3&, const Vector3&) noexcept {}
    static void DrawRay(const Vector3&, const Vector3&) noexcept {}
    static void DrawIcon(const Vector3&, std::string_view, bool = true) noexcept {}
    static void DrawWireCube(const Vector3&, const Vector3&) noexcept {}
    static void DrawCube(const Vector3&, const Vector3&) noexcept {}
    static void DrawWireSphere(const Vector3&, float) noexcept {}
    static void DrawSphere(const Vector3&, float) noexcept {}

private:
    // One colour for the whole program; it belongs to no world or script, so without the reset
    // hook a changed colour would stay set.
    static inline Color color_ = Color::white;
};

}  // namespace engine
