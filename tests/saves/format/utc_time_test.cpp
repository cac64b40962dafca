/*
 * Pins the conversion between a save's date, a signed count of milliseconds since 1970 in UTC, and
 * its ISO 8601 text. Tables check both directions; input with no counterpart must give an empty
 * optional.
 */
#include "saves/format/utc_time.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace saves {
namespace {

TEST(UtcTime, TextAndMillisecondsConvertBothWays) {
  struct Case {
    const char* text;
    std::int64_t milliseconds;
  };
  // Minus one falls on the last millisecond of 1969, so negative counts must borrow from the day
  // and year. Whole seconds are written without a fraction.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-12-01T10:00:00Z", 1796119200000},
      {"2026-12-01T10:00:00.250Z", 1796119200250},
      {"1969-12-31T23:59:59.999Z", -1},
      {"2024-02-29T23:59:59.001Z", 1709251199001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToIsoUtc(c.milliseconds), c.text);
    EXPECT_EQ(FromIsoUtc(c.text), c.milliseconds) << c.text;
  }
}

// A save's date may be any 64-bit count; the text form ends with the four-digit years.
TEST(UtcTime, TimesBeyondTheFourDigitYearsHaveNoText) {
  EXPECT_EQ(ToIsoUtc(kFirstIsoUtcMilliseconds), "0000-01-01T00:00:00Z");
  EXPECT_EQ(ToIsoUtc(kLastIsoUtcMilliseconds), "9999-12-31T23:59:59.999Z");
  for (const std::int64_t beyond : {kFirstIsoUtcMilliseconds - 1, kLastIsoUtcMilliseconds + 1,
                                    std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
    EXPECT_EQ(ToIsoUtc(beyond), std::nullopt) << beyond;
}

TEST(UtcTime, FractionDigitsPastMillisecondsAreDropped) {
  // Fraction digits are place values: .1 means 100 ms, not 1 ms. The fourth digit of .1239 is cut
  // off, leaving 123.
  EXPECT_EQ(FromIsoUtc("2026-12-01T10:00:00.1Z"), 1796119200100);
  EXPECT_EQ(FromIsoUtc("2026-12-01T10:00:00.1239Z"), 1796119200123);
}

TEST(UtcTime, OtherTextIsNotATime) {
  // Near misses, each wrong in one respect: "-026" fills the year's four characters but is not
  // four digits, and February 30 has valid digits but no such day.
  const char* cases[] = {
      "",
      "2026-12-01T10:00:00",
      "2026-12-01 10:00:00Z",
      "2026-12-01T10:00:00+01:00",
      "2026-02-30T10:00:00Z",
      "2026-13-01T10:00:00Z",
      "2026-12-01T24:00:00Z",
      "2026-12-01T10:60:00Z",
      "2026-12-01T10:00:00.Z",
      "2026-12-01T10:00:00.5xZ",
      "-026-12-01T10:00:00Z",
      "2026-1a-01T10:00:00Z",
  };
  for (const char* text : cases) {
    EXPECT_EQ(FromIsoUtc(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace saves
