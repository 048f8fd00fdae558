/*
 * Does component-wise float arithmetic on a plain value of four numbers, and builds lengths,
 * distances, interpolation and comparison on top of it. Length-based operations run through
 * sqrMagnitude: magnitude takes its root, and Normalize, Distance and MoveTowards use that. The
 * operators return new values and the compound forms assign those back, so no operand is changed
 * halfway through a calculation. Only the subscript operator reports a bad argument; the rest is
 * noexcept and lets float results such as infinity or NaN pass through.
 */
#pragma once
// A four-component vector (also the toolkit's clip ranges: centre x, centre y,
// width, height), with the engine's approximate equality.

#include <algorithm>
#include <cmath>

#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Shortest length that Normalize still divides by; at or below it the direction is treated as
    // undefined.
    static constexpr float kEpsilon = 1e-5f;
    // A squared distance, so that equality needs no square root; it corresponds to a distance of
    // about 0.00001.
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector4() noexcept = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) noexcept : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) noexcept : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) noexcept : x(x_), y(y_) {}
    // Conversions as the engine makes them: missing components are 0, extra ones dropped.
    constexpr Vector4(const Vector3& v) noexcept : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(const Vector2& v) noexcept : x(v.x), y(v.y) {}
    // These conversions are implicit, so passing a Vector4 where a smaller vector is expected
    // silently loses w, or z and w.
    constexpr operator Vector3() const noexcept { return Vector3(x, y, z); }
    constexpr operator Vector2() const noexcept { return Vector2(x, y); }

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeError("Invalid Vector4 index!");
        }
    }
    // Casting away const reuses the switch and its range check; the result is returned by value,
    // so nothing can be written through it.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) noexcept { x = newX; y = newY; z = newZ; w = newW; }

    constexpr float sqrMagnitude() const noexcept { return x * x + y * y + z * z + w * w; }
    float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const noexcept { return Normalize(*this); }
    // The static overload builds its result in a temporary before the assignment, so reading and
    // writing the same object is fine.
    void Normalize() noexcept { *this = Normalize(*this); }
    void Scale(const Vector4& scale) noexcept { x *= scale.x; y *= scale.y; z *= scale.z; w *= scale.w; }

    static Vector4 Normalize(const Vector4& v) noexcept {
        const float mag = v.magnitude();
        // The comparison is also false for a NaN length, so such a vector becomes zero as well.
        return mag > kEpsilon ? v / mag : Vector4();
    }
    static constexpr float Dot(const Vector4& a, const Vector4& b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) noexcept { return (a - b).magnitude(); }
    // At t = 0 this gives a, and values outside 0 to 1 extrapolate: from 2 to 10 with t = 1.5
    // gives 2 + 8 * 1.5 = 14.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) noexcept {
        return Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) noexcept {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Never overshoots: once the remaining distance fits in the step, target itself is returned,
    // free of rounding. A negative step moves away from the target.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) noexcept {
        const Vector4 toTarget = target - current;
        const float dist = toTarget.magnitude();
        // The zero test matters for a negative step, where the first test fails and the division
        // below would be by zero.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        // From the origin to (3, 4, 0, 0) with a step of 2 the distance is 5, which gives (1.2,
        // 1.6, 0, 0).
        return current + toTarget / dist * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) noexcept {
        return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) noexcept {
        return Vector4(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w));
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) noexcept {
        return Vector4(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w));
    }
    // Unlike the 2D and 3D forms, the engine does not guard a zero normal here.
    static constexpr Vector4 Project(const Vector4& a, const Vector4& b) noexcept { return b * (Dot(a, b) / Dot(b, b)); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) noexcept {
        return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) noexcept {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    }
    friend constexpr Vector4 operator-(const Vector4& a) noexcept { return Vector4(-a.x, -a.y, -a.z, -a.w); }
    friend constexpr Vector4 operator*(const Vector4& a, float d) noexcept {
        return Vector4(a.x * d, a.y * d, a.z * d, a.w * d);
    }
    friend constexpr Vector4 operator*(float d, const Vector4& a) noexcept { return a * d; }
    // d is not tested here; Normalize and MoveTowards rule out a zero length before dividing.
    friend constexpr Vector4 operator/(const Vector4& a, float d) noexcept {
        return Vector4(a.x / d, a.y / d, a.z / d, a.w / d);
    }
    Vector4& operator+=(const Vector4& b) noexcept { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) noexcept { return *this = *this - b; }
    Vector4& operator*=(float d) noexcept { return *this = *this * d; }
    Vector4& operator/=(float d) noexcept { return *this = *this / d; }
    // A difference of 0.000005 in one component squares to 2.5e-11 and counts as equal; 0.00002
    // squares to 4e-10 and does not. Because of the tolerance, a == b and b == c do not imply a ==
    // c, so this does not suit hashing or keys.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) noexcept {
        return (a - b).sqrMagnitude() < kEqualSqrDistance;
    }

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Vector4 zero;
    static const Vector4 one;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
