/*
 * Implements a 4x4 float matrix for column vectors: building transforms and projections, combining
 * them, and applying them to points and directions. Fields are stored column by column, and
 * kElements maps a flat index to a field, with column * 4 + row as the shared formula. Inverse and
 * determinant are left to GLM, reached through two copying helpers. Bad indices throw; the numeric
 * functions do not.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The fields in storage order, so that indexed access needs no pointer
// arithmetic across members.
constexpr float Matrix4x4::* kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// GLM indexes by column first, so i / 4 picks the column and i % 4 the row, matching the order of
// kElements.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    for (int i = 0; i < 16; ++i) g[i / 4][i % 4] = m.*kElements[i];
    return g;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) m.*kElements[i] = g[i / 4][i % 4];
    return m;
}

}  // namespace

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index >= 16) throw IndexOutOfRangeError("Invalid matrix index!");
    return this->*kElements[index];
}

float& Matrix4x4::operator()(int row, int column) {
    // Row and column are checked separately because a bad pair can still form a valid flat index:
    // row 5, column 0 would reach element 5, which is m11.
    if (row < 0 || row >= 4 || column < 0 || column >= 4) throw IndexOutOfRangeError("Invalid matrix index!");
    return this->*kElements[column * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index >= 4) throw IndexOutOfRangeError("Invalid column index!");
    return Vector4((*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index));
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    if (index < 0 || index >= 4) throw IndexOutOfRangeError("Invalid column index!");
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index >= 4) throw IndexOutOfRangeError("Invalid row index!");
    return Vector4((*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3));
}

Matrix4x4 Matrix4x4::inverse() const noexcept {
    const glm::mat4 g = ToGlm(*this);
    const float det = glm::determinant(g);
    // A matrix with no usable inverse gives the zero matrix instead of infinities or NaN. Callers
    // that must tell have to compare with zero.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const noexcept {
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) t.*kElements[row * 4 + column] = this->*kElements[column * 4 + row];
    return t;
}

// Equals translation times rotation times scale, so a point is scaled first and moved last. The
// quaternion must have unit length, or the rotation part will distort. For 90 degrees about z, q
// is (0, 0, 0.707, 0.707), so zz and wz are both about 1: m00 becomes 0 and m10 becomes 1, turning
// x into y.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) noexcept {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Scale multiplies whole columns, since each column is the image of one axis.
    m.m00 = (1.0f - (yy + zz)) * scale.x;
    m.m10 = (xy + wz) * scale.x;
    m.m20 = (xz - wy) * scale.x;
    m.m01 = (xy - wz) * scale.y;
    m.m11 = (1.0f - (xx + zz)) * scale.y;
    m.m21 = (yz + wx) * scale.y;
    m.m02 = (xz + wy) * scale.z;
    m.m12 = (yz - wx) * scale.z;
    m.m22 = (1.0f - (xx + yy)) * scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    m.m33 = 1.0f;
    return m;
}

// Maps the box to [-1, 1] on each axis, looking down negative z: z = -zNear gives -1 and z = -zFar
// gives 1. With left 0 and right 10, m00 is 0.2 and m03 is -1, so x = 10 lands on 1. Opposite
// planes must differ, as their distance is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) noexcept {
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) noexcept {
    // The angle is the full vertical one, hence the half. At 90 degrees the cotangent is 1, and an
    // aspect of 2 makes m00 0.5.
    const float cotangent = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Puts -z into w, so the later division by w shrinks distant points. Depth then runs from -1
    // at the near plane to 1 at the far one.
    m.m32 = -1.0f;
    return m;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const noexcept {
    // The perspective divide. For a matrix whose bottom row is (0, 0, 0, 1) this factor is 1, and
    // MultiplyPoint3x4 gives the same answer with less work.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return Vector3((m00 * p.x + m01 * p.y + m02 * p.z + m03) * w, (m10 * p.x + m11 * p.y + m12 * p.z + m13) * w,
                   (m20 * p.x + m21 * p.y + m22 * p.z + m23) * w);
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const noexcept {
    return Vector3(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                   m20 * p.x + m21 * p.y + m22 * p.z + m23);
}

// Leaves out the fourth column, so translation has no effect on directions. Scale still does, and
// the result is not normalised.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const noexcept {
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                   m20 * v.x + m21 * v.y + m22 * v.z);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            // Row of `a` times column of `b`: applied to a vector, the product acts as `b` first
            // and then `a`.
            for (int k = 0; k < 4; ++k) sum += a.*kElements[k * 4 + row] * b.*kElements[column * 4 + k];
            r.*kElements[column * 4 + row] = sum;
        }
    }
    return r;
}

// Uses the vector's own w and does not divide by the resulting one: w = 1 picks up the
// translation, w = 0 ignores it.
Vector4 operator*(const Matrix4x4& m, const Vector4& v) noexcept {
    return Vector4(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                   m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                   m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                   m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w);
}

// Relies on Vector4 equality, so its tolerance holds for each column separately, not for the
// matrix as a whole.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    for (int column = 0; column < 4; ++column)
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    return true;
}

}  // namespace engine
