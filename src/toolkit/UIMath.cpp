/*
 * Does the toolkit's arithmetic for pixel and texture-coordinate rectangles, spring steps and
 * widget boxes. The spring overloads for numbers and vectors feed one computed share into a Lerp,
 * so they move in the same proportion, and the 2D dampening runs through the 3D one. Both bounds
 * functions fold widget corners, visited in world space, into a minimum and a maximum; they differ
 * in whether a corner is first taken into another transform's local space.
 */
#include "toolkit/UIMath.h"

#include <cfenv>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/math/Mathf.h"
#include "toolkit/UIWidget.h"

using namespace engine;

float UIMath::RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; do not rely on that.
    const int saved = std::fegetround();
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; the caller's mode is put back
    // afterwards, since it would affect later arithmetic too.
    if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const float r = std::nearbyint(value);
    if (saved != FE_TONEAREST) std::fesetround(saved);
    return r;
}

Rect UIMath::ConvertToPixels(const Rect& rect, int width, int height, bool round) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float left = rect.xMin() * w;
    float right = rect.xMax() * w;
    // The y axis flips, so yMax gives the top: with a height of 256, y from 0.25 to 0.5 becomes
    // top 128 and bottom 192.
    float top = (1.0f - rect.yMax()) * h;
    float bottom = (1.0f - rect.yMin()) * h;
    // Rounding the edges instead of the size keeps two rectangles that share an edge touching.
    if (round) {
        left = RoundHalfEven(left);
        right = RoundHalfEven(right);
        top = RoundHalfEven(top);
        bottom = RoundHalfEven(bottom);
    }
    return Rect::MinMaxRect(left, top, right, bottom);
}

Rect UIMath::ConvertToTexCoords(const Rect& rect, int width, int height) {
    // Without a positive size there is nothing to divide by, so the rectangle comes back
    // unchanged.
    if (width <= 0 || height <= 0) return rect;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return Rect::MinMaxRect(rect.xMin() / w, 1.0f - rect.yMax() / h, rect.xMax() / w, 1.0f - rect.yMin() / h);
}

float UIMath::SpringLerp(float strength, float deltaTime) {
    // The spring closes 0.1% × strength of the gap every millisecond; after
    // n milliseconds the share covered is 1 − (1 − k)^n.
    if (deltaTime > 1.0f) deltaTime = 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // Strength 10 over 0.1 s gives 100 ms and k = 0.01, so the share is 1 − 0.99^100, about 0.63.
    const int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
    const float k = Mathf::Clamp01(0.001f * strength);
    return 1.0f - std::pow(1.0f - k, static_cast<float>(ms));
}

float UIMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    return Mathf::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector2 UIMath::SpringLerp(const Vector2& from, const Vector2& to, float strength, float deltaTime) {
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 UIMath::SpringLerp(const Vector3& from, const Vector3& to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 UIMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    // Per millisecond the velocity keeps (1 − k); the distance is the sum of
    // that geometric series, in the units of one 60th of a second.
    if (deltaTime > 1.0f) deltaTime = 1.0f;
    const float keep = 1.0f - strength * 0.001f;
    // A keep of 1 would divide by log(1) = 0 below, and a keep of 0 or less has no finite
    // logarithm; the latter stops the velocity at once.
    if (deltaTime <= 0.0f || keep <= 0.0f || keep >= 1.0f) {
        if (keep <= 0.0f) velocity = Vector3::zero;
        return Vector3::zero;
    }
    const int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
    const float total = std::pow(keep, static_cast<float>(ms));
    // Strength 100 keeps 0.9 per ms; after 10 ms total is about 0.349, so the factor is about 6.18
    // and the distance 6.18 × 0.06, about 0.37 times the starting velocity.
    const Vector3 covered = velocity * ((total - 1.0f) / std::log(keep));
    velocity = velocity * total;
    return covered * 0.06f;
}

Vector2 UIMath::SpringDampen(Vector2& velocity, float strength, float deltaTime) {
    Vector3 v(velocity.x, velocity.y, 0.0f);
    const Vector3 covered = SpringDampen(v, strength, deltaTime);
    velocity = Vector2(v.x, v.y);
    return Vector2(covered.x, covered.y);
}

namespace {

// Hands over all four corners, because rotation can make any of them the outermost one in the
// target space. The result tells callers whether their starting infinities were replaced.
template <class Corner>
bool VisitWidgetCorners(const Transform* root, Corner&& corner) {
    bool any = false;
    for (UIWidget* w : root->gameObject()->GetComponentsInChildren<UIWidget>()) {
        const Rect r = w->localRect();
        const Transform* t = w->transform();
        corner(t->TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)));
        corner(t->TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)));
        corner(t->TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f)));
        corner(t->TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)));
        any = true;
    }
    return any;
}

}  // namespace

Bounds UIMath::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* root) {
    if (!relativeTo || !root) return Bounds();
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 hi(-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity);
    const bool any = VisitWidgetCorners(root, [&](const Vector3& world) {
        const Vector3 p = relativeTo->InverseTransformPoint(world);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    });
    if (!any) return Bounds();
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

Bounds UIMath::CalculateAbsoluteWidgetBounds(const Transform* root) {
    if (!root) return Bounds();
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 hi(-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity);
    const bool any = VisitWidgetCorners(root, [&](const Vector3& p) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    });
    if (!any) return Bounds();
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}
