/*
 * Builds the timer's text one digit place at a time.
 */
#include "race/clock/timer_text.h"

#include <algorithm>

#include <fmt/format.h>

namespace race {

std::string TimerText(int seconds) {
  const int s = std::max(seconds, 0);
  // For 754: 1, 12 - 10 = 2, 3 and 4 give "12:34".
  return fmt::format("{0}{1}:{2}{3}", s / 600, s / 60 - (s / 600) * 10, (s % 60) / 10, (s % 60) % 10);
}

}  // namespace race
