/*
 * Vector2 operations that need roots or angles, mostly handed to the detail helpers that Vector3
 * also calls.
 */
#include "engine/math/vector2.h"

#include "engine/math/vector_algorithms.h"

namespace engine {

Vector2 Vector2::Normalized() const { return detail::Normalized(*this); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

float Vector2::Angle(const Vector2& from, const Vector2& to) { return detail::Angle(from, to); }

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  // Positive when to lies counter-clockwise of from: Right to Up gives 1, so +90; Right to Down
  // gives -1, so -90.
  const float turn = from.x * to.y - from.y * to.x;
  return Angle(from, to) * Mathf::Sign(turn);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  return detail::ClampMagnitude(v, maxLength);
}

}  // namespace engine
