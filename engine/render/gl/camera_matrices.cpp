/*
 * Turns a camera's place and lens into the matrices, axes and bounding planes that drawing and
 * culling use. Of builds them in order, since each step reads the one before: axes, view,
 * projection, their product, then the planes taken from that product. MaySee afterwards needs only
 * the planes.
 */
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
    // The last column moves the camera to the origin. For an unrotated camera at z = 5 the forward
    // row is (0, 0, 1, -5), so a point at z = 8 gets view depth 3.
    result.view.SetRow(row, Vector4(axes[row].x, axes[row].y, axes[row].z, -Vector3::Dot(axes[row], result.position)));
  }
  // An empty height would divide by zero, so it counts as square.
  const float aspect = heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
  result.projection =
      Matrix4x4::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(), camera.farClipPlane());
  result.viewProjection = result.projection * result.view;
  result.tanHalfFovY = std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  result.tanHalfFovX = result.tanHalfFovY * aspect;
  // A point is inside where -w <= x, y, z <= w in clip space: each bound is a plane made of the
  // view-projection's rows.
  const Matrix4x4& m = result.viewProjection;
  const Vector4 w = m.GetRow(3);
  for (int axis = 0; axis < 3; ++axis) {
    const Vector4 row = m.GetRow(axis);
    result.frustum[axis * 2] = w + row;
    result.frustum[axis * 2 + 1] = w - row;
  }
  for (Vector4& plane : result.frustum) {
    const float length = plane.XYZ().Magnitude();
    // With a normal of length 1 the plane equation gives a true distance, which MaySee can compare
    // with a radius.
    if (length > 0) plane = plane / length;
  }
  return result;
}

// A sphere near a corner can pass every plane and still be out of view, so true means only
// "perhaps".
bool CameraMatrices::MaySee(const Vector3& centre, float radius) const {
  for (const Vector4& plane : frustum)
    if (plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w < -radius) return false;
  return true;
}

}  // namespace engine
