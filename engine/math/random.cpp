#include "engine/math/random.h"

#include <cmath>

namespace engine {
namespace {

// The multiplier and default increment (stream) of the PCG reference library.
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // The reference seeding: one step from zero, add the seed, one more step.
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Draws below 2^32 mod bound would make the low values more likely: skip them.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t draw = NextUInt();
    if (draw >= threshold) return draw % bound;
  }
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding may step just past an end; keep the promise of [min, max].
  return min <= max ? Mathf::Clamp(value, min, max) : Mathf::Clamp(value, max, min);
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable exactly.
  return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

Vector2 Random::InsideUnitCircle() {
  // Rejection from the square keeps the result exact and the same on every platform.
  for (;;) {
    const Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (point.SqrMagnitude() <= 1.0f) return point;
  }
}

Vector3 Random::InsideUnitSphere() { return PointInBall(0.0f); }

Vector3 Random::OnUnitSphere() {
  // Points too near the centre have a poorly defined direction.
  const Vector3 point = PointInBall(1e-4f);
  return point / point.Magnitude();
}

Vector3 Random::PointInBall(float minSqrLength) {
  for (;;) {
    const Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    const float sqrLength = point.SqrMagnitude();
    if (sqrLength >= minSqrLength && sqrLength <= 1.0f) return point;
  }
}

}  // namespace engine
