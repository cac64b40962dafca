/*
 * Lays smooth noise over a base pose in each LateUpdate and remembers the pose it wrote, so a
 * difference on the next frame shows that something else moved the object. The base is then worked
 * out again as the current pose minus the noise of that moment, which avoids a jump.
 */
#include "core/utils/wander_around.h"

#include "engine/math/noise.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace core {
namespace {

// Euler angles name one rotation in many ways (-3 and 357): compare the rotations instead.
bool SameRotation(const engine::Quaternion& rotation, const engine::Vector3& degrees) {
  constexpr float kToleranceDegrees = 0.1f;
  return engine::Quaternion::Angle(rotation, engine::Quaternion::Euler(degrees)) < kToleranceDegrees;
}

}  // namespace

void WanderAround::StartWandering() {
  Rebase();
  isWorking = true;
}

engine::Vector3 WanderAround::Noise(const engine::Vector3& amplitude) const {
  const float t = static_cast<float>(time().timeAsDouble()) * TimeScale + Offset;
  // With noise 0.25 and amplitude 0.2 an axis moves by 0.2 * (1 - 0.5) = 0.1.
  return {amplitude.x * (1 - 2 * engine::PerlinNoise(t, 0)), amplitude.y * (1 - 2 * engine::PerlinNoise(t, 5)),
          amplitude.z * (1 - 2 * engine::PerlinNoise(t, 10))};
}

void WanderAround::Rebase() {
  Offset = world().random().Range(0.0f, 1000.0f);
  // Offset has to be drawn before this, as Noise reads it.
  startPosition = transform().localPosition() - Noise(TranslateAmplitude);
  startAngles = transform().localEulerAngles() - Noise(RotateAmplitude);
  // This is the base, not the pose on show, so the next LateUpdate normally sees a move and solves
  // the base again with its own noise.
  lastPosition = startPosition;
  lastAngles = startAngles;
}

void WanderAround::LateUpdate() {
  if (!isWorking) return;
  auto& place = transform();
  // Something else moved it since the last frame: drift around where it was put.
  if (place.localPosition() != lastPosition) startPosition = place.localPosition() - Noise(TranslateAmplitude);
  lastPosition = startPosition + Noise(TranslateAmplitude);
  place.SetLocalPosition(lastPosition);
  if (!SameRotation(place.localRotation(), lastAngles)) startAngles = place.localEulerAngles() - Noise(RotateAmplitude);
  lastAngles = startAngles + Noise(RotateAmplitude);
  place.SetLocalEulerAngles(lastAngles);
}

}  // namespace core
