#pragma once

namespace race {

// What a pusher zone of the player's rider does to a rider it touches.
enum class PusherType {
  Forward = 0,    // the touched rider gets the player's forward boost
  Back = 1,       // the player gets the touched rider's forward boost
  LeftSide = 2,   // the touched rider is pushed off to the left
  RightSide = 3,  // the touched rider is pushed off to the right
};

}  // namespace race
