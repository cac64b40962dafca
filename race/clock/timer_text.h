#pragma once

#include <string>

namespace race {

// The race timer's "mm:ss": 75 s show "01:15". The minutes grow past two digits rather than
// wrap (6005 s show "100:05"). A negative time is the caller's fault (the timer never counts
// below zero) and shows as "00:00".
std::string TimerText(int seconds);

}  // namespace race
