#pragma once

#include "engine/math/vector3.h"

namespace engine {

// A rotation as a unit quaternion. a * b applies b first, then a; q * v rotates v.
// Angles are in degrees; Euler angles apply z, then x, then y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // degrees: turns z about the z axis, then x about the x axis, then y about the y axis.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // degrees about axis (any length; a zero axis gives the identity).
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // The rotation whose forward (z) is `forward` and whose up lies in the plane of forward and
  // up. Identity when forward is zero; when up is parallel to forward, the least turn from
  // Forward to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // The least turn that takes the direction of from to the direction of to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static constexpr Quaternion Inverse(const Quaternion& q);

  // Spherical interpolation along the shorter arc: constant angular speed.
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc: cheaper than Slerp, same ends and
  // midpoint, uneven speed in between.
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta, never past it.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);
  // degrees, 0..180, between two rotations; 0 for angles too small for float to resolve.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }

  // degrees, each in 0..360, with x from the ranges 0..90 and 270..360; z is 0 when x is 90 or
  // 270 (the y and z turns are then about the same axis). Euler(q.EulerAngles()) turns like q.
  Vector3 EulerAngles() const;
  // Unit length, or the identity when the quaternion is zero.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  // Component-by-component exact equality; operator== compares as common engines do.
  constexpr bool Equals(const Quaternion& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
  }
};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
  };
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w(u x v) + 2u x (u x v) with u the vector part: q v q* for a unit q.
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

// True when the two are within about 0.16 degrees and share the same sign: q and -q, the same
// rotation, compare unequal, as in common engines. Compare turned vectors to test rotations.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

constexpr Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqrLength = Dot(q, q);
  if (sqrLength == 0.0f) return Identity();
  return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

}  // namespace engine
