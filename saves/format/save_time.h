#pragma once

#include <chrono>

namespace saves {

// A UTC date-time as the save holds it: BSON keeps milliseconds, so the model does too and a
// round trip through the file gives back the same value.
using SaveTime = std::chrono::sys_time<std::chrono::milliseconds>;

// `utc` to the save's precision (earlier milliseconds are kept, the rest dropped).
inline SaveTime SaveTimeOf(std::chrono::system_clock::time_point utc) {
  return std::chrono::floor<std::chrono::milliseconds>(utc);
}

}  // namespace saves
