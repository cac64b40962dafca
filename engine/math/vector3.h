#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

// A 3D point or direction in the left-handed world: x right, y up, z forward; metres.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  constexpr explicit Vector3(const Vector2& v, float z = 0) : x(v.x), y(v.y), z(z) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit length in the same direction, or zero when the vector is too short to have one.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Component-by-component exact equality; operator== allows round-off.
  constexpr bool Equals(const Vector3& other) const {
    return x == other.x && y == other.y && z == other.z;
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The usual formula; in this left-handed frame Cross(Up, Forward) == Right.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  // Turns the direction of a towards b by the share t of the angle between them while the
  // length goes linearly from |a| to |b|. Falls back to Lerp when either is zero.
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  // Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // The critically damped spring of Mathf::SmoothDamp for points; velocity in units per second,
  // smoothTime and deltaTime in seconds.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
  static float Distance(const Vector3& a, const Vector3& b);
  // degrees, 0..180; 0 when either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // degrees, -180..180: Angle, signed as AngleAxis turns about axis, so
  // SignedAngle(Forward, Right, Up) == 90.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // The part of v along onNormal (which need not be unit length); zero for a zero normal.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // v with its part along planeNormal removed.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // Mirrors a direction off the surface with the unit normal inNormal.
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b);
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b);

  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x, y += o.y, z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x, y -= o.y, z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s, y *= s, z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s, y /= s, z /= s;
    return *this;
  }
};

constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
// Equal when less than 1e-5 apart, the tolerance common engines use.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

constexpr Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}
constexpr Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}
constexpr Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

}  // namespace engine
