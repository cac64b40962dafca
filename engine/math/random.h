#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// A small deterministic generator (PCG32, XSH-RR output): the same seed gives the same
// sequence on every platform and compiler. Not thread-safe: one generator per thread.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  // Restarts the sequence that belongs to seed.
  void Seed(std::uint64_t seed);
  // The whole generator state: SetState(State()) later replays the same draws.
  std::uint64_t State() const { return state_; }
  void SetState(std::uint64_t state) { state_ = state; }

  // 32 uniform bits.
  std::uint32_t NextUInt();
  // Uniform over min <= result < max (every value equally likely); min when max <= min.
  int Range(int min, int max);
  // Uniform over min <= result <= max.
  float Range(float min, float max);
  // Uniform over 0 <= result <= 1, both ends included, in steps of 1 / (2^24 - 1).
  float Value();
  // Uniform over the disc of radius 1.
  Vector2 InsideUnitCircle();
  // Uniform over the ball of radius 1.
  Vector3 InsideUnitSphere();
  // Uniform over the sphere of radius 1: a random direction.
  Vector3 OnUnitSphere();

 private:
  // Uniform over 0 <= result < bound, for bound > 0.
  std::uint32_t Below(std::uint32_t bound);
  // A point of the cube -1..1 whose squared length lies in minSqrLength..1.
  Vector3 PointInBall(float minSqrLength);

  std::uint64_t state_ = 0;
};

}  // namespace engine
