#pragma once

#include <chrono>

namespace saves {

// A UTC date-time as the save holds it: BSON keeps milliseconds, so the model does too and a
// round trip through the file gives back the same value.
using SaveTime = std::chrono::sys_time<std::chrono::milliseconds>;

}  // namespace saves
