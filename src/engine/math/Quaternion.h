#pragma once
// A rotation as the engine keeps it. Euler angles are in degrees and apply
// Z first, then X, then Y (q = qY * qX * qZ); eulerAngles reads them back in
// [0, 360), putting the whole turn into Y at the X = +-90 poles. A
// default-constructed quaternion is all zeros, as in the engine; use identity.

#include "engine/objects/Errors.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() noexcept = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) noexcept : x(x_), y(y_), z(z_), w(w_) {}

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeError("Invalid Quaternion index!");
        }
    }
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) noexcept { x = newX; y = newY; z = newZ; w = newW; }

    Vector3 eulerAngles() const noexcept;
    void set_eulerAngles(const Vector3& euler) noexcept { *this = Euler(euler); }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) noexcept;
    static Quaternion Euler(const Vector3& euler) noexcept { return Euler(euler.x, euler.y, euler.z); }
    // A zero axis gives identity.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis) noexcept;
    // The rotation whose forward is `forward` and whose up is as close to
    // `upwards` as possible. A zero forward gives identity; an up parallel to
    // forward falls back to the shortest turn from forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up) noexcept;
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) noexcept;
    static constexpr Quaternion Inverse(const Quaternion& q) noexcept { return Quaternion(-q.x, -q.y, -q.z, q.w); }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b) noexcept;
    // Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) noexcept;
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) noexcept;
    // Turns from `from` towards `to` by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) noexcept;

    // The rotation rhs followed by lhs.
    friend constexpr Quaternion operator*(const Quaternion& l, const Quaternion& r) noexcept {
        return Quaternion(l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y,
                          l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
                          l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x,
                          l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z);
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) noexcept {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return Vector3((1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                       (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                       (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z);
    }
    Quaternion& operator*=(const Quaternion& r) noexcept { return *this = *this * r; }
    // Equal when they describe (almost) the same rotation with the same sign.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) noexcept {
        return Dot(a, b) > 1.0f - kEpsilon;
    }

    static const Quaternion identity;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
