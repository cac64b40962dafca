#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

// The real camera the scene is seen through, placed by its object's transform.
class Camera : public Component {
 public:
  float fieldOfView() const { return verticalFov; }  // degrees, vertical
  void SetFieldOfView(float degrees);  // above 0 and below 180, else std::invalid_argument

  float nearClipPlane() const { return nearPlane; }  // metres
  float farClipPlane() const { return farPlane; }    // metres
  // 0 < near < far, else std::invalid_argument.
  void SetClipPlanes(float nearMetres, float farMetres);

  // Where a world point shows on a screen of that size: x, y in pixels (origin bottom left), z
  // the distance in metres in front of the camera (negative behind; x, y are then mirrored, so
  // check z). A point on the camera's own plane projects as if a micrometre in front.
  Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screenSizePx) const;

 private:
  float verticalFov = 60;
  float nearPlane = 0.3f;
  float farPlane = 1000;
};

namespace detail {
// Throws std::invalid_argument naming `owner` unless 0 < degrees < 180.
void CheckFieldOfView(float degrees, const char* owner);
}  // namespace detail

}  // namespace engine
