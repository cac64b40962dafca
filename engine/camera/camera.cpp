#include "engine/camera/camera.h"

#include <stdexcept>
#include <string>

namespace engine {

void detail::CheckFieldOfView(float degrees, const char* owner) {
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

}  // namespace engine
