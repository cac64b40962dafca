#pragma once

#include "levels/area_data.h"

namespace bench {

// A long race area wide enough for a full field of 64: three roads of 600 m, 24 m wide, with
// gentle bends, each ending in a catchable flight down onto the next; 64 spawn slots in rows of
// eight at the start (the player's in the front row, then the bots', front rows first, so a
// smaller field still starts abreast); speed boosters, trick zones, fans and box stacks along the
// way, a finish across the end of the last road, and an abyss under it all.
levels::AreaData BenchArea();

}  // namespace bench
