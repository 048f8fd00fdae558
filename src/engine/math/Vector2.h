/*
 * Supplies 2D value arithmetic in which tiny lengths and differences are absorbed instead of
 * producing NaN or spurious inequality. Instance methods such as Normalize and Scale change the
 * vector in place, while the static ones and the binary operators return new values. Normalisation
 * underlies ClampMagnitude, and the clamped Lerp forwards to its unclamped form. The named
 * constants are declared in the struct and defined after it.
 */
#pragma once
// A 2D vector with the engine's semantics: approximate equality, magnitudes
// that treat anything below 1e-5 as zero, clamped interpolation.

#include <algorithm>
#include <cmath>

#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this magnitude a vector normalises to zero.
    static constexpr float kEpsilon = 1e-5f;
    // Squared distance below which two vectors compare equal (1e-5 squared in float).
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector2() noexcept = default;
    constexpr Vector2(float x_, float y_) noexcept : x(x_), y(y_) {}

    // Returns a reference, so v[0] = 1 writes x. An index other than 0 or 1 throws.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRangeError("Invalid Vector2 index!");
        }
    }
    // Reuses the range check above; casting away const does no harm because the element is only
    // read and returned by value.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    void Set(float newX, float newY) noexcept { x = newX; y = newY; }

    constexpr float sqrMagnitude() const noexcept { return x * x + y * y; }
    float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const noexcept { return Normalize(*this); }
    void Normalize() noexcept { *this = Normalize(*this); }
    void Scale(const Vector2& scale) noexcept { x *= scale.x; y *= scale.y; }

    // (3, 4) has magnitude 5 and becomes (0.6, 0.8). Testing the length first avoids dividing by
    // zero, so a caller can detect a failed normalisation by a zero result.
    static Vector2 Normalize(const Vector2& v) noexcept {
        const float mag = v.magnitude();
        return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : Vector2();
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) noexcept { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) noexcept {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // Values of t outside [0, 1] extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) noexcept {
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) noexcept {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps along the straight line without passing the target: from (0, 0) towards (10, 0) with a
    // delta of 3 it returns (3, 0). A negative delta moves away.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) noexcept {
        const float dx = target.x - current.x, dy = target.y - current.y;
        const float sqrDist = dx * dx + dy * dy;
        // The zero check prevents a division by zero below. The sign check is needed because
        // squaring loses the sign: at distance 4, a delta of -5 would otherwise snap to the
        // target.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = std::sqrt(sqrDist);
        return Vector2(current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta);
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) noexcept { return Vector2(a.x * b.x, a.y * b.y); }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) noexcept {
        // Taking the root of the product yields both lengths multiplied together with a single
        // sqrt.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1 for parallel vectors, and acos would then
        // return NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Compares squares so that vectors within the limit need no sqrt and come back unchanged. (3,
    // 4) limited to 2 becomes (1.2, 1.6).
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) noexcept {
        if (v.sqrMagnitude() > maxLength * maxLength) {
            const Vector2 n = v.normalized();
            return Vector2(n.x * maxLength, n.y * maxLength);
        }
        return v;
    }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (3, 5).
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) noexcept {
        return Vector2(std::max(a.x, b.x), std::max(a.y, b.y));
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) noexcept {
        return Vector2(std::min(a.x, b.x), std::min(a.y, b.y));
    }
    // Dividing by the squared length means onNormal need not be unit: (3, 4) onto (2, 0) has k = 6
    // / 4 = 1.5 and gives (3, 0). A vanishing onNormal gives zero.
    static Vector2 Project(const Vector2& v, const Vector2& onNormal) noexcept {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return Vector2();
        const float k = Dot(v, onNormal) / sqrMag;
        return Vector2(onNormal.x * k, onNormal.y * k);
    }
    // Expects a unit normal, as nothing here divides by its length. (1, -1) against (0, 1) has
    // factor 2 and gives (1, 1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) noexcept {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return Vector2(factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y);
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) noexcept { return Vector2(a.x + b.x, a.y + b.y); }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) noexcept { return Vector2(a.x - b.x, a.y - b.y); }
    friend constexpr Vector2 operator-(const Vector2& a) noexcept { return Vector2(-a.x, -a.y); }
    friend constexpr Vector2 operator*(const Vector2& a, float d) noexcept { return Vector2(a.x * d, a.y * d); }
    friend constexpr Vector2 operator*(float d, const Vector2& a) noexcept { return Vector2(a.x * d, a.y * d); }
    friend constexpr Vector2 operator/(const Vector2& a, float d) noexcept { return Vector2(a.x / d, a.y / d); }
    Vector2& operator+=(const Vector2& b) noexcept { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) noexcept { return *this = *this - b; }
    Vector2& operator*=(float d) noexcept { return *this = *this * d; }
    Vector2& operator/=(float d) noexcept { return *this = *this / d; }
    // A NaN component makes the comparison false, so such a vector is not equal even to itself.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) noexcept {
        return (a - b).sqrMagnitude() < kEqualSqrDistance;
    }

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
};

// The definitions stand outside because the type is incomplete inside its own body; inline lets
// each including source file share them.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
