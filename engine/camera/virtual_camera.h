#pragma once

#include <cstdint>
#include <span>

#include "engine/camera/camera_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

// A placement the real camera can take: its object's transform, moved to follow a target and
// turned to look at one, with a field of view. The CameraBrain picks the live one by priority and
// moves every active virtual camera of its world once per frame (UpdatePlacement).
//
// Following puts the camera at the follow target's position plus the follow offset turned by the
// target's rotation (the offset is in the target's frame; its scale is ignored). Damping eases
// each axis of that frame towards its place: a sudden move of the target is made up by about 63%
// after `damping` seconds (an exponential approach with that time constant); 0 follows rigidly.
// A newly enabled camera, or one given a new follow target, jumps to its place. Looking at a
// target turns the camera's forward to it with world up as up, at once. Without targets the
// camera stays where its object is placed. Targets are weak handles: a destroyed target is none.
class VirtualCamera : public Component {
 public:
  int priority() const { return rank; }  // higher wins
  void SetPriority(int priority) { rank = priority; }

  Transform* follow() const { return followTarget ? &followTarget->transform() : nullptr; }
  void SetFollow(Transform* target);  // nullptr clears
  Transform* lookAt() const { return lookAtTarget ? &lookAtTarget->transform() : nullptr; }
  void SetLookAt(Transform* target);  // nullptr clears

  const Vector3& followOffset() const { return offset; }  // metres, in the follow target's frame
  void SetFollowOffset(const Vector3& metres) { offset = metres; }
  // seconds, per axis of the follow target's frame
  const Vector3& damping() const { return dampingSeconds; }
  void SetDamping(const Vector3& seconds);  // each >= 0, else std::invalid_argument
  void SetDamping(float seconds) { SetDamping(Vector3(seconds, seconds, seconds)); }

  float fieldOfView() const { return verticalFov; }  // degrees, vertical
  void SetFieldOfView(float degrees);  // above 0 and below 180, else std::invalid_argument

  CameraState state() const;  // where the camera stands now
  // Moves the object after its follow target and turns it to its look-at target, deltaTime
  // seconds after the last time; a second call in the same frame does nothing.
  void UpdatePlacement(float deltaTime);

  // The order cameras became active and enabled in: later ones have larger numbers.
  std::uint64_t activation() const { return activationStamp; }
  // Every active and enabled virtual camera, of every world, in no set order. Main thread only.
  static std::span<VirtualCamera* const> Enabled();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int rank = 0;
  Ref<GameObject> followTarget, lookAtTarget;
  Vector3 offset = Vector3::Zero();
  Vector3 dampingSeconds = Vector3::Zero();
  float verticalFov = 60;
  std::uint64_t activationStamp = 0;
  int placedFrame = -1;
  bool jumpToPlace = true;
};

}  // namespace engine
