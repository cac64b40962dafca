#pragma once

#include <string>

namespace race {

// The role a virtual camera plays in the race; one role is live at a time.
enum class CameraType {
  None = 0,
  Start = 1,   // looks at the level's start before the ride
  Follow = 2,  // follows the player riding on a road
  End = 3,     // follows the player once the race is over
  Fly = 4,     // follows the player in the air and while the riders are placed
};

// The role's name ("Fly"); a value outside the enumeration reads "CameraType(7)".
std::string ToString(CameraType type);

}  // namespace race
