/*
 * Interpolates two camera states part by part, using Slerp for rotation so that equal steps of t
 * turn by equal angles.
 */
#include "engine/camera/camera_state.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
  return {Vector3::Lerp(from.position, to.position, t),
          Quaternion::Slerp(from.rotation, to.rotation, t),
          Mathf::Lerp(from.fieldOfView, to.fieldOfView, t)};
}

}  // namespace engine
