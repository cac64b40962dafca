#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// A 2D point, direction or size.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Left() { return {-1, 0}; }
  static constexpr Vector2 Right() { return {1, 0}; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit length in the same direction, or zero when the vector is too short to have one.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Component-by-component exact equality; operator== allows round-off.
  constexpr bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  // Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static float Distance(const Vector2& a, const Vector2& b);
  // degrees, 0..180; 0 when either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // degrees, -180..180, positive counter-clockwise (from Right towards Up).
  static float SignedAngle(const Vector2& from, const Vector2& to);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // Mirrors a direction off the surface with the unit normal inNormal.
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
  // v turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b);
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b);

  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x, y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x, y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s, y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s, y /= s;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
// Equal when less than 1e-5 apart, the tolerance common engines use.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

constexpr Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
  return a + (b - a) * t;
}
constexpr Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
  return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}
constexpr Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
}
constexpr Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
}

}  // namespace engine
