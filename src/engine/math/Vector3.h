/*
 * Provides the 3D arithmetic that the rotation and box code build on. Normalising, clamping and
 * angle measurement all reduce to the dot product or squared length, and comparisons use squared
 * values where that saves a root. Conversions to and from the 2D vector are implicit, so either
 * type can be passed where the other is expected. Static functions leave their arguments alone;
 * the instance forms of Normalize and Scale overwrite the vector.
 */
#pragma once
// A 3D vector in the engine's left-handed, Y-up space, with its approximate
// equality and its rule that vectors shorter than 1e-5 normalise to zero.

#include <algorithm>
#include <cmath>
#include <concepts>

#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Compared with a length, whereas the next constant is compared with a squared distance; the
    // two are not interchangeable.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector3() noexcept = default;
    constexpr Vector3(float x_, float y_, float z_) noexcept : x(x_), y(y_), z(z_) {}
    // z keeps its default of 0.
    constexpr Vector3(float x_, float y_) noexcept : x(x_), y(y_) {}
    // The engine converts freely between 2D and 3D vectors: z is dropped or 0.
    // A template so that a Vector4 cannot reach this through its own 2D conversion.
    template <std::same_as<Vector2> V>
    constexpr Vector3(const V& v) noexcept : x(v.x), y(v.y) {}
    // Implicit, so z is lost without any cast at the call site.
    constexpr operator Vector2() const noexcept { return Vector2(x, y); }

    // Gives write access by index, 0 to 2 for x to z; other values throw.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRangeError("Invalid Vector3 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    void Set(float newX, float newY, float newZ) noexcept { x = newX; y = newY; z = newZ; }

    constexpr float sqrMagnitude() const noexcept { return x * x + y * y + z * z; }
    float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const noexcept { return Normalize(*this); }
    void Normalize() noexcept { *this = Normalize(*this); }
    void Scale(const Vector3& scale) noexcept { x *= scale.x; y *= scale.y; z *= scale.z; }

    // (0, 3, 4) becomes (0, 0.6, 0.8). The zero result for very short input is relied on by
    // Quaternion::LookRotation and FromToRotation, which test for it to detect a missing
    // direction.
    static Vector3 Normalize(const Vector3& v) noexcept {
        const float mag = v.magnitude();
        return mag > kEpsilon ? Vector3(v.x / mag, v.y / mag, v.z / mag) : Vector3();
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters, since swapping the arguments negates the result: right cross up is forward,
    // (0, 0, 1). Parallel or zero inputs give zero, and the length is both lengths times the sine
    // of the angle between them.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static float Distance(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    // Nothing limits t, so 2 lands as far beyond b as b is from a. At t = 1 rounding may leave the
    // result slightly off b.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) noexcept {
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) noexcept {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves at most maxDistanceDelta along the straight line; never passes the target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) noexcept {
        const Vector3 toTarget(target.x - current.x, target.y - current.y, target.z - current.z);
        const float sqrDist = toTarget.sqrMagnitude();
        // Coinciding points must return here, or k would divide by zero. A negative delta is kept
        // out of the squared comparison, where its sign would vanish, and so moves away from the
        // target instead.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // k is the fraction of the remaining path to cover: a delta of 4 over a distance of 10
        // gives 0.4.
        const float k = maxDistanceDelta / std::sqrt(sqrDist);
        return Vector3(current.x + toTarget.x * k, current.y + toTarget.y * k, current.z + toTarget.z * k);
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) noexcept {
        // One root of the product replaces two separate lengths.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // The clamp keeps rounding from handing acos a value outside [-1, 1], which would yield
        // NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Keeps the direction and shortens only vectors above the limit: (0, 6, 8) limited to 5
    // becomes (0, 3, 4).
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) noexcept {
        if (v.sqrMagnitude() > maxLength * maxLength) {
            const Vector3 n = v.normalized();
            return Vector3(n.x * maxLength, n.y * maxLength, n.z * maxLength);
        }
        return v;
    }
    // Chooses each component separately; together with Min this gives the corners of a box
    // enclosing both points.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    }
    // Returns the part of v that lies along onNormal, at any length of onNormal because k divides
    // by its square. (2, 3, 4) onto (0, 2, 0) has k = 6 / 4 = 1.5 and gives (0, 3, 0). The early
    // return avoids dividing by a vanishing square.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) noexcept {
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return Vector3();
        const float k = Dot(v, onNormal) / sqrMag;
        return Vector3(onNormal.x * k, onNormal.y * k, onNormal.z * k);
    }
    // Mirrors the direction in the plane whose normal is given, which must be unit length for the
    // result to keep its length. (1, -2, 0) against (0, 1, 0) has factor 4 and gives (1, 2, 0).
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) noexcept {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return Vector3(factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                       factor * inNormal.z + inDirection.z);
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) noexcept {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
    }
    friend constexpr Vector3 operator-(const Vector3& a) noexcept { return Vector3(-a.x, -a.y, -a.z); }
    friend constexpr Vector3 operator*(const Vector3& a, float d) noexcept { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend constexpr Vector3 operator*(float d, const Vector3& a) noexcept { return Vector3(a.x * d, a.y * d, a.z * d); }
    friend constexpr Vector3 operator/(const Vector3& a, float d) noexcept { return Vector3(a.x / d, a.y / d, a.z / d); }
    // The compound operators go through the binary ones, so a change to the arithmetic there
    // carries over.
    Vector3& operator+=(const Vector3& b) noexcept { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) noexcept { return *this = *this - b; }
    Vector3& operator*=(float d) noexcept { return *this = *this * d; }
    Vector3& operator/=(float d) noexcept { return *this = *this / d; }
    // Closeness does not chain: x values of 0, 0.000008 and 0.000016 match their neighbours, but
    // the first and last differ. Avoid relying on it where equality must be transitive, such as
    // hashed keys.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) noexcept {
        return (a - b).sqrMagnitude() < kEqualSqrDistance;
    }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
};

// Defined after the struct because a constexpr object needs the complete type; inline permits the
// definition in a header included by many source files.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

}  // namespace engine
