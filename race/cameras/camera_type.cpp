/*
 * Turns a camera role into text for messages, such as the error GameCamerasController::GetCamera
 * throws.
 */
#include "race/cameras/camera_type.h"

namespace race {

std::string ToString(CameraType type) {
  switch (type) {
    case CameraType::None: return "None";
    case CameraType::Start: return "Start";
    case CameraType::Follow: return "Follow";
    case CameraType::End: return "End";
    case CameraType::Fly: return "Fly";
  }
  // Reached only by values without an enumerator.
  return "CameraType(" + std::to_string(static_cast<int>(type)) + ")";
}

}  // namespace race
