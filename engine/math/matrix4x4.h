#pragma once

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), so A * B applies B first. Stored column by
// column, the layout OpenGL takes without transposing.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  static constexpr Matrix4x4 Identity() { return {}; }
  static constexpr Matrix4x4 Zero();
  // Scales, then rotates, then translates: object space to its parent's space.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // A projection for view space looking along +z (this engine's forward), into OpenGL clip space:
  // x, y and z in -1..1 after the divide by w, the near plane at z = -1. fieldOfView is vertical,
  // in degrees; aspect is width / height; the planes are distances in metres.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
  // An orthographic projection of a view-space box (metres) into OpenGL clip space.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane,
                         float farPlane);

  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr Vector4 GetColumn(int column) const;
  constexpr Vector4 GetRow(int row) const;
  constexpr void SetColumn(int column, const Vector4& v);
  constexpr void SetRow(int row, const Vector4& v);
  // The translation part.
  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  const float* Data() const { return m.data(); }

  // A full projective transform: divides by the resulting w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // The affine transform of a point, ignoring the bottom row (faster for TRS matrices).
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Rotation and scale only, for directions.
  Vector3 MultiplyVector(const Vector3& vector) const;

  // The zero matrix when this one is singular.
  Matrix4x4 Inverse() const;
  constexpr Matrix4x4 Transpose() const;
  float Determinant() const;
  // Component-by-component exact equality; operator== allows round-off per column.
  constexpr bool Equals(const Matrix4x4& other) const { return m == other.m; }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, const Vector4& v);
// Equal when every column is equal as a Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

constexpr Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 zero;
  zero.m.fill(0.0f);
  return zero;
}

constexpr Vector4 Matrix4x4::GetColumn(int column) const {
  return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
}

constexpr Vector4 Matrix4x4::GetRow(int row) const {
  return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

constexpr void Matrix4x4::SetColumn(int column, const Vector4& v) {
  m[column * 4] = v.x, m[column * 4 + 1] = v.y, m[column * 4 + 2] = v.z, m[column * 4 + 3] = v.w;
}

constexpr void Matrix4x4::SetRow(int row, const Vector4& v) {
  m[row] = v.x, m[4 + row] = v.y, m[8 + row] = v.z, m[12 + row] = v.w;
}

constexpr Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) result.SetColumn(row, GetRow(row));
  return result;
}

}  // namespace engine
