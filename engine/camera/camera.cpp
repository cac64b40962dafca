/*
 * Checks a camera's lens settings before storing them and projects world points to pixels. Both
 * setters throw before they assign, so a rejected value leaves the old one in place. The
 * projection reads the object's transform afresh on each call.
 */
#include "engine/camera/camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"

namespace engine {

void detail::CheckFieldOfView(float degrees, const char* owner) {
  // The negated range also rejects NaN, which fails both comparisons.
  if (!(degrees > 0 && degrees < 180))
    throw std::invalid_argument(std::string(owner) +
                                " expects a field of view between 0 and 180 degrees, got " +
                                std::to_string(degrees));
}

void Camera::SetFieldOfView(float degrees) {
  detail::CheckFieldOfView(degrees, "Camera");
  verticalFov = degrees;
}

void Camera::SetClipPlanes(float nearMetres, float farMetres) {
  if (!(nearMetres > 0 && nearMetres < farMetres))
    throw std::invalid_argument("Camera expects clip planes with 0 < near < far, got near " +
                                std::to_string(nearMetres) + " m and far " +
                                std::to_string(farMetres) + " m");
  nearPlane = nearMetres;
  farPlane = farMetres;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSizePx) const {
  const Transform& place = transform();
  const Vector3 view = Quaternion::Inverse(place.rotation()) * (world - place.position());
  constexpr float kNearest = 1e-6f;  // metres; keeps the division finite
  // Clamps the size but keeps the sign, so a point just behind the camera still projects as
  // behind.
  const float depth = std::abs(view.z) < kNearest ? (view.z < 0 ? -kNearest : kNearest) : view.z;
  const float halfHeight = std::tan(verticalFov * 0.5f * Mathf::Deg2Rad) * depth;  // at that depth
  const float aspect = screenSizePx.y > 0 ? screenSizePx.x / screenSizePx.y : 1;
  // With a 90 degree view at depth 10, halfHeight is 10; view.y 5 gives y 0.5, which lands at 0.75
  // of the screen height, 810 of 1080 pixels.
  const float x = view.x / (halfHeight * aspect);  // -1 .. 1 across the view
  const float y = view.y / halfHeight;
  return {(x + 1) * 0.5f * screenSizePx.x, (y + 1) * 0.5f * screenSizePx.y, view.z};
}

}  // namespace engine
