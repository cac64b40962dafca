#pragma once

namespace race {

// A timed change of a rider's forward speed, or (on fans) a sideways drift: ramp to
// finalAdditionalSpeed at toFinalSpeed per second, hold it affectDuration seconds, ramp back to 0
// at fromFinalSpeed per second. A rate's sign says which way its target counts as reached.
struct AdditionalSpeed {
  float finalAdditionalSpeed = 0;  // extra speed to reach; negative slows the rider down
  float toFinalSpeed = 0;          // change per second on the way there
  float fromFinalSpeed = 0;        // change per second on the way back to 0
  float affectDuration = 0;        // seconds at finalAdditionalSpeed

  bool operator==(const AdditionalSpeed&) const = default;
};

}  // namespace race
