#pragma once

// Algorithms the vector types (and, where it makes sense, plain floats) share, written once.
// Internal to the math library: only its .cpp files include this header.

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
struct Vector3;
}

namespace engine::detail {

// Below this length a vector has no usable direction.
inline constexpr float kNormalizeEpsilon = 1e-5f;

template <class V>
V Normalized(const V& v) {
  const float length = v.Magnitude();
  return length > kNormalizeEpsilon ? v / length : V{};
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
  const V offset = target - current;
  const float sqrDistance = offset.SqrMagnitude();
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + offset / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
  const float sqrLength = v.SqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}
inline float ClampMagnitude(float v, float maxLength) {
  return Mathf::Clamp(v, -maxLength, maxLength);
}

template <class V>
float Dot(const V& a, const V& b) {
  return V::Dot(a, b);
}
inline float Dot(float a, float b) { return a * b; }

// degrees, 0..180; 0 when either vector is zero.
template <class V>
float Angle(const V& from, const V& to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  const float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

// The critically damped spring of Game Programming Gems 4 (ch. 1.10), with the exponential
// replaced by its cubic approximation. It never overshoots the target.
template <class V>
V SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime,
             float maxSpeed) {
  smoothTime = smoothTime < 1e-4f ? 1e-4f : smoothTime;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const V reachableTarget = current - change;
  const V spring = (velocity + change * omega) * deltaTime;
  velocity = (velocity - spring * omega) * decay;
  const V output = reachableTarget + (change + spring) * decay;
  if (Dot(target - current, output - target) > 0.0f) {
    velocity = V{};
    return target;
  }
  return output;
}

// Some unit vector perpendicular to the unit vector `unit`, the same one every time.
Vector3 AnyPerpendicular(const Vector3& unit);

}  // namespace engine::detail
