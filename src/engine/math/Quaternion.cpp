/*
 * Builds, reads back and blends rotations. The constructors turn angles, axes or directions into a
 * quaternion, with LookRotation going through a basis matrix or, when the up direction is no help,
 * through FromToRotation. Slerp and RotateTowards share one unclamped interpolation and differ in
 * how they choose its parameter. Paths that can drift from unit length end in ToFloat, which
 * normalises in double before rounding.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The rotation work is done in double and rounded once at the end so that
// round trips through Euler angles come back to the same float values.
struct Quat {
    double x, y, z, w;
};

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Scales to unit length, so callers may pass unnormalised sums. The negated test sends a NaN norm
// to identity as well as a zero one.
Quaternion ToFloat(const Quat& q) {
    const double norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(norm > 0.0)) return Quaternion::identity;
    return Quaternion(static_cast<float>(q.x / norm), static_cast<float>(q.y / norm),
                      static_cast<float>(q.z / norm), static_cast<float>(q.w / norm));
}

// An angle in degrees wrapped into [0, 360) as a float (no -0, no 360).
float WrapDegrees(double radians) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    double degrees = std::fmod(radians * kRadToDeg, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    // Adding positive zero turns -0 into +0.
    float wrapped = static_cast<float>(degrees) + 0.0f;
    // A tiny negative angle plus 360 can round up to exactly 360 as a float, which would fall
    // outside the range.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

// A rotation matrix given by its three columns (right, up, forward).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // The trace equals 4w² - 1, so a positive one means |w| is above one half and can be divided
    // by. Otherwise the largest diagonal entry picks x, y or z as the divisor. In each branch s is
    // four times the chosen component: identity has trace 3, s = 4 and w = 1.
    const double trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(q);
}

// Weights both ends by sines of the arc between them. The parameter is not limited here, so
// callers bound it themselves.
Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    double dot = Quaternion::Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot is negative takes the shorter
    // arc.
    if (dot < 0.0) {
        dot = -dot;
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    }
    double wa, wb;
    // This branch also keeps sinTheta away from zero and keeps acos from seeing a dot that
    // rounding pushed above 1.
    if (dot > 0.9995) {
        // Nearly the same rotation: the arc is a straight line to float precision.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        // For theta = 60 degrees and t = 0.5 both weights are sin 30 / sin 60, about 0.577.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloat({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

}  // namespace

// Uses half angles because a quaternion stores the sine and cosine of half the turn: Euler(0, 90,
// 0) gives about (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) noexcept {
    const double hx = xDegrees * kDegToRad * 0.5, hy = yDegrees * kDegToRad * 0.5, hz = zDegrees * kDegToRad * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    // qY * qX * qZ written out.
    return Quaternion(static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
                      static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz));
}

// Rebuilds just the matrix entries it needs and solves them for the angles. In the Y, X, Z product
// m12 is -sin(x), m02 and m22 share the factor cos(x) and give y, and m10 and m11 do the same for
// z. Normalising first lets a scaled quaternion read correctly; an all-zero one reads as zero
// angles.
Vector3 Quaternion::eulerAngles() const noexcept {
    const double norm = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(norm > 0.0)) return Vector3();
    const double qx = x / norm, qy = y / norm, qz = z / norm, qw = w / norm;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // Within about 0.08 degrees of a pole a float rotation no longer tells Y
    // from Z apart, so the whole turn goes into Y there.
    constexpr double kPole = 1.0 - 1e-6;
    double ex, ey, ez;
    // At x = 90 the matrix depends only on y - z, so Euler(90, 30, 10) reads back as about (90,
    // 20, 0).
    if (m12 <= -kPole) {
        ex = std::numbers::pi / 2.0;
        ey = std::atan2(m01, m00);
        ez = 0.0;
    } else if (m12 >= kPole) {
        // At x = -90 it depends on y + z instead, hence the changed sign in atan2; Euler(-90, 30,
        // 10) reads back as about (270, 40, 0).
        ex = -std::numbers::pi / 2.0;
        ey = std::atan2(-m01, m00);
        ez = 0.0;
    } else {
        ex = std::asin(-m12);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return Vector3(WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez));
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) noexcept {
    const double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length < 1e-12) return identity;
    const double half = angleDegrees * kDegToRad * 0.5;
    // Dividing by the length here means the axis need not be normalised by the caller.
    const double s = std::sin(half) / length;
    return Quaternion(static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
                      static_cast<float>(std::cos(half)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) noexcept {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    // The operand order matters: up cross forward gives (1, 0, 0), which is right in this space.
    // The result vanishes when upwards is zero or parallel to f, leaving the roll undefined.
    const Vector3 side = Vector3::Cross(upwards, f);
    if (side.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    const Vector3 right = side.normalized();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) noexcept {
    const Vector3 a = fromDirection.normalized();
    const Vector3 b = toDirection.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const double d = Vector3::Dot(a, b);
    // Nearly equal directions have no reliable cross product to serve as an axis, so they count as
    // no turn.
    if (d > 1.0 - 1e-7) return identity;
    if (d < -1.0 + 1e-7) {
        // Opposite directions: half a turn about any axis square to `from`.
        Vector3 axis = Vector3::Cross(a, Vector3::right);
        // The first cross product vanishes when a lies along the x axis; up is then square to it.
        // With w = 0 the result is a turn of 180 degrees.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
        axis.Normalize();
        return Quaternion(axis.x, axis.y, axis.z, 0.0f);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // s is twice the cosine of half the angle, so c / s has the length of the half-angle sine and
    // s * 0.5 is w. At 90 degrees d = 0, s is about 1.414 and w about 0.7071.
    const double s = std::sqrt((1.0 + d) * 2.0);
    return ToFloat({c.x / s, c.y / s, c.z / s, s * 0.5});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) noexcept {
    // The absolute value treats q and -q as one rotation, and the cap keeps acos in its domain.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The dot is the cosine of half the angle, hence the doubling: 0.7071 gives 90 degrees. For
    // unit inputs, turns below roughly 0.16 degrees report as 0.
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) noexcept {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) noexcept {
    t = Mathf::Clamp01(t);
    const double wa = 1.0 - t;
    // Negating b's weight has the same effect as negating b, which keeps the blend on the shorter
    // side.
    const double wb = Dot(a, b) < 0.0f ? -double(t) : double(t);
    return ToFloat({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) noexcept {
    const float angle = Angle(from, to);
    // Returning here also avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // The step becomes a fraction of the whole turn: 30 out of 90 degrees gives t = 1/3. Only the
    // upper end is capped, so a negative maxDegreesDelta turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
