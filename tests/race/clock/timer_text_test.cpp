/*
 * Checks that TimerText writes seconds as minutes and seconds of at least two digits each.
 */
#include "race/clock/timer_text.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace race {
namespace {

TEST(TimerTextTest, ShowsMinutesAndSecondsWithTheMinutesGrowingPastTwoDigits) {
  struct Case {
    int seconds;
    std::string text;
  };
  // 6005 s is 100 * 60 + 5, and INT_MAX, 2147483647, is 35791394 * 60 + 7.
  const Case cases[] = {
      {0, "00:00"},    {59, "00:59"},    {60, "01:00"},    {75, "01:15"},
      {599, "09:59"},  {600, "10:00"},   {3599, "59:59"},  {6005, "100:05"},
      {-1, "00:00"},   {INT_MIN, "00:00"},  // the caller's fault, shown as no time
      {INT_MAX, "35791394:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerText(c.seconds), c.text) << c.seconds << " s";
}

}  // namespace
}  // namespace race
