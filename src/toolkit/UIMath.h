#pragma once
// The toolkit's arithmetic: texture rectangles in pixels, frame-rate
// independent springs, and the bounds of widgets.

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class UIMath {
public:
    // Rounds to the nearest integer, halves to the even neighbour.
    static float RoundHalfEven(float value);

    // A rectangle in texture coordinates (0..1, origin bottom-left) as pixels
    // counted from the top-left corner of a width × height texture:
    // left = xMin·W, right = xMax·W, top = (1 − yMax)·H, bottom = (1 − yMin)·H.
    static engine::Rect ConvertToPixels(const engine::Rect& rect, int width, int height, bool round);
    // The inverse: pixels from the top-left to texture coordinates.
    static engine::Rect ConvertToTexCoords(const engine::Rect& rect, int width, int height);

    // The share of the way a spring of `strength` covers in `deltaTime`
    // seconds; the same total whether the time comes in one frame or many.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static engine::Vector2 SpringLerp(const engine::Vector2& from, const engine::Vector2& to, float strength,
                                      float deltaTime);
    static engine::Vector3 SpringLerp(const engine::Vector3& from, const engine::Vector3& to, float strength,
                                      float deltaTime);
    // Slows `velocity` down over `deltaTime` and returns the distance covered meanwhile.
    static engine::Vector3 SpringDampen(engine::Vector3& velocity, float strength, float deltaTime);
    static engine::Vector2 SpringDampen(engine::Vector2& velocity, float strength, float deltaTime);

    // The box of every widget under `root` (inactive ones left out), in
    // `relativeTo`'s local space; a zero box at the origin without widgets.
    static engine::Bounds CalculateRelativeWidgetBounds(const engine::Transform* relativeTo,
                                                        const engine::Transform* root);
    static engine::Bounds CalculateRelativeWidgetBounds(const engine::Transform* root) {
        return CalculateRelativeWidgetBounds(root, root);
    }
    // The same in world space.
    static engine::Bounds CalculateAbsoluteWidgetBounds(const engine::Transform* root);
};
