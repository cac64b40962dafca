/*
 * Keeps a shared list of enabled virtual cameras and moves each one after its targets. Enabling a
 * camera or changing its follow target only sets a flag; the next UpdatePlacement acts on it by
 * skipping the damping once. The position is settled before the rotation, because the look
 * direction depends on where the camera has moved to.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/loop/time.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the list exists whichever caller comes first.
std::vector<VirtualCamera*>& EnabledList() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
std::uint64_t lastActivation = 0;

// What is left of a gap after deltaTime seconds of an exponential approach.
float Remaining(float dampingSeconds, float deltaTime) {
  // With damping 0.5 and a deltaTime of 0.5, exp(-1) leaves about 0.37 of the gap. Two steps of
  // 0.25 leave the same share, so the frame rate does not change the pace. Zero damping skips the
  // division and leaves no gap.
  return dampingSeconds > 0 ? std::exp(-deltaTime / dampingSeconds) : 0.0f;
}

Ref<GameObject> HandleTo(Transform* target) {
  return target ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>();
}

}  // namespace

std::span<VirtualCamera* const> VirtualCamera::Enabled() { return EnabledList(); }

void VirtualCamera::OnEnable() {
  activationStamp = ++lastActivation;
  jumpToPlace = true;
  EnabledList().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(EnabledList(), this); }

void VirtualCamera::SetFollow(Transform* target) {
  // Setting the same target again must not cause a jump.
  if (follow() == target) return;
  followTarget = HandleTo(target);
  jumpToPlace = true;
}

void VirtualCamera::SetLookAt(Transform* target) { lookAtTarget = HandleTo(target); }

void VirtualCamera::SetDamping(const Vector3& seconds) {
  if (!(seconds.x >= 0 && seconds.y >= 0 && seconds.z >= 0))
    throw std::invalid_argument(
        "VirtualCamera expects damping of 0 seconds or more on each axis, got (" +
        std::to_string(seconds.x) + ", " + std::to_string(seconds.y) + ", " +
        std::to_string(seconds.z) + ")");
  dampingSeconds = seconds;
}

void VirtualCamera::SetFieldOfView(float degrees) {
  detail::CheckFieldOfView(degrees, "VirtualCamera");
  verticalFov = degrees;
}

CameraState VirtualCamera::state() const {
  return {transform().position(), transform().rotation(), verticalFov};
}

void VirtualCamera::UpdatePlacement(float deltaTime) {
  const int frame = time().frameCount();
  // A second pass in one frame would damp the gap twice.
  if (frame == placedFrame) return;
  placedFrame = frame;
  Transform& place = transform();
  if (const Transform* target = follow()) {
    const Quaternion frameRotation = target->rotation();
    const Vector3 wanted = target->position() + frameRotation * offset;
    if (jumpToPlace) {
      place.SetPosition(wanted);
    } else {
      // The gap is turned into the target's frame so that each axis shrinks by its own damping,
      // then turned back below.
      Vector3 gap = Quaternion::Inverse(frameRotation) * (wanted - place.position());
      gap = Vector3::Scale(
          gap, {Remaining(dampingSeconds.x, deltaTime), Remaining(dampingSeconds.y, deltaTime),
                Remaining(dampingSeconds.z, deltaTime)});
      place.SetPosition(wanted - frameRotation * gap);
    }
  }
  jumpToPlace = false;
  if (const Transform* target = lookAt()) {
    const Vector3 towards = target->position() - place.position();
    // A camera exactly at its target has no direction to look in, so it keeps its rotation.
    if (towards.SqrMagnitude() > 0) place.SetRotation(Quaternion::LookRotation(towards));
  }
}

}  // namespace engine
