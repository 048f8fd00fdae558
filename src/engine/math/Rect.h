#pragma once
// A 2D rectangle as the engine keeps it: position (x, y) of its minimum corner
// plus width and height. Containment includes the minimum edges and excludes
// the maximum ones.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() noexcept = default;
    constexpr Rect(float x_, float y_, float width_, float height_) noexcept
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) noexcept
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) noexcept {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }

    constexpr float xMin() const noexcept { return x; }
    constexpr float yMin() const noexcept { return y; }
    constexpr float xMax() const noexcept { return x + width; }
    constexpr float yMax() const noexcept { return y + height; }
    // Moving a minimum edge keeps the opposite edge where it was.
    void set_xMin(float value) noexcept { const float oldMax = xMax(); x = value; width = oldMax - x; }
    void set_yMin(float value) noexcept { const float oldMax = yMax(); y = value; height = oldMax - y; }
    void set_xMax(float value) noexcept { width = value - x; }
    void set_yMax(float value) noexcept { height = value - y; }

    constexpr Vector2 position() const noexcept { return Vector2(x, y); }
    void set_position(const Vector2& value) noexcept { x = value.x; y = value.y; }
    constexpr Vector2 size() const noexcept { return Vector2(width, height); }
    void set_size(const Vector2& value) noexcept { width = value.x; height = value.y; }
    constexpr Vector2 center() const noexcept { return Vector2(x + width / 2.0f, y + height / 2.0f); }
    void set_center(const Vector2& value) noexcept { x = value.x - width / 2.0f; y = value.y - height / 2.0f; }

    constexpr bool Contains(const Vector2& point) const noexcept {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // z is ignored.
    constexpr bool Contains(const Vector3& point) const noexcept { return Contains(Vector2(point.x, point.y)); }
    // True when the interiors share some area; touching edges do not overlap.
    constexpr bool Overlaps(const Rect& other) const noexcept {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) noexcept = default;
};

}  // namespace engine
