#pragma once
// A 4x4 transformation matrix stored column by column as the engine does
// (m<row><column>, fields in column order). Points are column vectors: the
// translation lives in the last column and TRS applies scale, then rotation,
// then translation.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() noexcept = default;
    // Builds the matrix from its four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3) noexcept
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    // Element by index in storage order (column * 4 + row), checked.
    float& operator[](int index);
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    float& operator()(int row, int column);
    float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);
    Vector4 GetRow(int index) const;

    // The zero matrix when this one cannot be inverted, as in the engine.
    Matrix4x4 inverse() const noexcept;
    Matrix4x4 transpose() const noexcept;
    static Matrix4x4 Inverse(const Matrix4x4& m) noexcept { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) noexcept { return m.transpose(); }

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) noexcept;
    // The projections follow the OpenGL clip-space convention the engine uses
    // on the scripting side (depth to [-1, 1], camera looking down -z).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) noexcept;
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) noexcept;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& point) const noexcept;
    // Affine transform of a point: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const noexcept;
    // Rotation and scale only, for directions.
    Vector3 MultiplyVector(const Vector3& vector) const noexcept;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v) noexcept;
    // Column by column with Vector4's approximate equality, as in the engine.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept;

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                               Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};

}  // namespace engine
