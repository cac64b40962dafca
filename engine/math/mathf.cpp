/*
 * Interpolation, stepping and wrapping of single floats. LerpAngle and MoveTowardsAngle first get
 * a signed turn from DeltaAngle, which rests on Repeat, and then work linearly from the starting
 * angle.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector_algorithms.h"

namespace engine::Mathf {

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return LerpUnclamped(from, to, t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Repeat(float t, float length) {
  // floor rounds down, so negative input wraps upwards: -10 with length 360 gives -10 + 360 = 350.
  // The clamp catches round-off at either end.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

float WrapAngle360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative input rounds up to exactly 360 above; +0.0f also turns -0 into 0.
  return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

float DeltaAngle(float current, float target) {
  const float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
  return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach the target comes back as given, not unwrapped: 350 towards 10 gives 10 with
  // maxDelta 30, but 355 with maxDelta 5.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
  // The small absolute floor keeps the tolerance above zero when both values are 0, since the
  // comparison below is strict.
  const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
  return std::abs(b - a) < tolerance;
}

}  // namespace engine::Mathf
