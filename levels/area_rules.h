#pragma once

#include <string>
#include <vector>

#include "levels/area_data.h"

namespace levels {

// What a rider does, for the content rules: the numbers of the default physical properties.
struct RiderFlight {
  static constexpr float kSpeed = 15;           // metres per second, horizontally
  static constexpr float kFall = 6;             // metres per second per second
  static constexpr float kFastestFall = 13;     // metres per second
  static constexpr float kCatchHeight = 0.5f;   // metres: the ground ray's reach
  static constexpr float kStep = 0.02f;         // seconds: one physics step
};

// The content rules every shipped area keeps, checked on its data (the area's space is the
// world's: instances stand at the origin). One text per broken rule, naming the object as the
// file does ("objects[3] (boxes)"); empty when the area keeps them all.
//
// - a player spawner; at least `charactersAmount` − 1 bot spawners (the largest CharactersAmount
//   of the levels on the area), the ones a race uses taking bots its roster has; traffic lights; a start camera; an environment; an abyss; a finish
//   on the last road, centred and as wide as it;
// - objects and spawners on their road: offset ± half the width within the road's half width and
//   distance ± half the depth within its length (the lights only by distance: they stand beside
//   it); every object (all are triggers) at least 1 metre deep;
// - every road and every gap between roads (horizontally, end to next start) longer than 8 metres;
// - every flight catchable: a rider leaving a road's end along its tangent, horizontally at
//   15 m/s, falling from 0 at 6 m/s² to at most 13 m/s, stepped at 0.02 s, comes within 0.5 m above
//   the next road's surface, at least 3 m past its start, and until then stays 2 m clear of every
//   road it passes over or under, the start of the next road included. Level objects in the way
//   are not checked.
std::vector<std::string> BrokenAreaRules(const AreaData& area, int charactersAmount);

}  // namespace levels
