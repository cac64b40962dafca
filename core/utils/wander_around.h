#pragma once

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace core {

// A slow idle drift of the local pose, as a floating pickup or a bored bystander has: position
// and Euler angles move by Perlin noise of game time around a base pose. When something else
// moves the object, the drift goes on around the new place instead of pulling it back.
class WanderAround : public engine::Component {
 public:
  engine::Vector3 TranslateAmplitude{0.2f, 0.2f, 0.2f};
  engine::Vector3 RotateAmplitude{7, 5, 7};  // degrees
  float TimeScale = 0.1f;
  float Offset = 0;  // where in the noise this object drifts; drawn anew at each start

  void StartWandering();
  void StopWandering() { isWorking = false; }
  bool wandering() const { return isWorking; }

  void Awake() override { Rebase(); }
  void LateUpdate() override;
  void OnDestroy() override { isWorking = false; }

 private:
  // Each axis of `amplitude` times 1 - 2n, n the noise now along that axis's row.
  engine::Vector3 Noise(const engine::Vector3& amplitude) const;
  // A new offset, and the base pose that puts the object where it is now.
  void Rebase();

  bool isWorking = false;
  engine::Vector3 startPosition;
  engine::Vector3 lastPosition;
  engine::Vector3 startAngles;
  engine::Vector3 lastAngles;
};

}  // namespace core
