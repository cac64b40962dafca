#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

// Four floats: homogeneous points (w = 1) and directions (w = 0), matrix rows and columns.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  constexpr explicit Vector4(const Vector3& v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}

  static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 One() { return {1, 1, 1, 1}; }

  constexpr Vector3 XYZ() const { return {x, y, z}; }
  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit length in the same direction, or zero when the vector is too short to have one.
  Vector4 Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Component-by-component exact equality; operator== allows round-off.
  constexpr bool Equals(const Vector4& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  // Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  static float Distance(const Vector4& a, const Vector4& b);
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }

  constexpr Vector4& operator+=(const Vector4& o) {
    x += o.x, y += o.y, z += o.z, w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(const Vector4& o) {
    x -= o.x, y -= o.y, z -= o.z, w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s, y *= s, z *= s, w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s, y /= s, z /= s, w /= s;
    return *this;
  }
};

constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return v *= s; }
constexpr Vector4 operator*(float s, Vector4 v) { return v *= s; }
constexpr Vector4 operator/(Vector4 v, float s) { return v /= s; }
// Equal when less than 1e-5 apart, the tolerance common engines use.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

constexpr Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
  return a + (b - a) * t;
}
constexpr Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
