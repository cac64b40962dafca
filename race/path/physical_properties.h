#pragma once

#include "engine/scene/component.h"
#include "race/path/additional_speed.h"

namespace race {

// Every speed and force of one rider, set on its template: the road speed the path follower
// uses, the flight's speed and gravity, the boost its pusher zones hand out and the range of the
// side push.
class PhysicalProperties : public engine::Component {
 public:
  // Ground movement
  float pathFollowingSpeed = 15;     // units per second along the road
  float forwardAdditionalSpeed = 0;  // added to the road speed; changed only by forward boosts
  // Air movement
  float maxFlyingSpeed = 15;         // horizontal units per second
  float gravityAcceleration = -6;    // change of the vertical speed per second
  float maxGravitySpeed = -13;       // the falling speed is held here
  // Forward push: the player's values go to a rider its forward zone touches; a rider's own go
  // to the player when the player's back zone touches it.
  AdditionalSpeed accelerationByForwardPush;
  // Side push: impulse ranges, read from the player only.
  float minXPushForce = 0;
  float maxXPushForce = 0;
  float minYPushForce = 0;
  float maxYPushForce = 0;
};

}  // namespace race
