#pragma once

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
