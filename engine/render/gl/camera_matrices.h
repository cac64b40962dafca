#pragma once

#include <array>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Camera;

// What a camera sees, as the shaders want it. This engine's view space is its own left-handed
// frame (x right, y up, z forward), and Matrix4x4::Perspective maps +z into OpenGL's clip space,
// so no axis is flipped: a point lands where Camera::WorldToScreenPoint says, and a triangle
// wound clockwise in front of the camera stays clockwise on the screen.
struct CameraMatrices {
  Matrix4x4 view;  // world to view space; the camera's scale is ignored
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  Vector3 position;
  Vector3 right, up, forward;  // world directions of the view's axes
  float tanHalfFovX = 1, tanHalfFovY = 1;
  // The view's six bounding planes in world space, (normal, offset) with the normals inward.
  std::array<Vector4, 6> frustum;

  static CameraMatrices Of(const Camera& camera, int widthPx, int heightPx);
  // Whether any of a world sphere may show: false only when it lies wholly outside a plane.
  bool MaySee(const Vector3& centre, float radius) const;
};

}  // namespace engine
