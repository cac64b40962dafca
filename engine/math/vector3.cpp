/*
 * Works out slerp, projection and signed angles for Vector3, and hands normalising, stepping,
 * damping, plain angles and clamping to the detail helpers. Slerp splits its inputs into length
 * and direction and interpolates each separately. AnyPerpendicular supplies the turning plane for
 * opposite directions, both here and in Quaternion::FromToRotation, so changing its choice alters
 * both.
 */
#include "engine/math/vector3.h"

#include "engine/math/vector_algorithms.h"

namespace engine {

Vector3 Vector3::Normalized() const { return detail::Normalized(*this); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA < detail::kNormalizeEpsilon || lengthB < detail::kNormalizeEpsilon)
    return LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
  // The unit direction at 90 degrees from `from`, in the plane that turns it towards `to`.
  Vector3 side = to - from * cosine;
  // The squared length is sin^2 of the angle, so this catches directions within about 1e-6 radians
  // of parallel or opposite, where normalising side would only magnify round-off.
  if (side.SqrMagnitude() < 1e-12f) {
    if (cosine > 0.0f) return LerpUnclamped(a, b, t);
    // Opposite directions fix no plane, so one is picked: Forward to Back passes through Up at t =
    // 0.5.
    side = detail::AnyPerpendicular(from);
  }
  side.Normalize();
  // Right to Up * 3 at t = 0.5 turns 45 degrees at length 2: about (1.41, 1.41, 0).
  const float turn = std::acos(cosine) * t;  // radians
  const Vector3 direction = from * std::cos(turn) + side * std::sin(turn);
  return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

float Vector3::Angle(const Vector3& from, const Vector3& to) { return detail::Angle(from, to); }

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrLength = Dot(onNormal, onNormal);
  if (sqrLength < Mathf::Epsilon) return Zero();
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

// A zero planeNormal leaves v unchanged, since Project then returns zero.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  return detail::ClampMagnitude(v, maxLength);
}

namespace detail {

Vector3 AnyPerpendicular(const Vector3& unit) {
  // Crossing with an axis far from `unit` keeps the result well away from zero.
  const Vector3 helper = std::abs(unit.x) < 0.9f ? Vector3::Right() : Vector3::Up();
  // For a unit input the cross product is at least about 0.43 long, sqrt(1 - 0.9^2).
  return Vector3::Cross(unit, helper).Normalized();
}

}  // namespace detail

}  // namespace engine
