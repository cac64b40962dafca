#include "engine/render/gl/camera_matrices.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"

namespace engine {

CameraMatrices CameraMatrices::Of(const Camera& camera, int widthPx, int heightPx) {
  const Transform& place = camera.transform();
  const Quaternion rotation = place.rotation();
  CameraMatrices result;
  result.position = place.position();
  result.right = rotation * Vector3::Right();
  result.up = rotation * Vector3::Up();
  result.forward = rotation * Vector3::Forward();
  // The inverse of the camera's rotation and translation: its axes as rows.
  const Vector3 axes[3] = {result.right, result.up, result.forward};
  for (int row = 0; row < 3; ++row) {
    result.view.SetRow(row, Vector4(axes[row].x, axes[row].y, axes[row].z, -Vector3::Dot(axes[row], result.position)));
  }
  const float aspect = heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
  result.projection =
      Matrix4x4::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(), camera.farClipPlane());
  result.viewProjection = result.projection * result.view;
  result.tanHalfFovY = std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  result.tanHalfFovX = result.tanHalfFovY * aspect;
  return result;
}

}  // namespace engine
