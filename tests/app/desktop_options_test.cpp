/*
 * Checks the small functions behind the desktop's window options: the parsers for window sizes and
 * safe areas, the test for a usable display, and the screen layout. Most checks are tables of
 * inputs and expected results. The two parsers share ExpectParses, which also checks the message
 * given with a refusal. None of the tests opens a window; the display settings are passed in as
 * plain strings.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop_screen.h"
#include "app/display_detection.h"
#include "app/window_options.h"

namespace vorpelquist {
namespace {

// A text for a parser and the two numbers it gives, or none when it is refused.
struct ParseCase {
  const char* text;
  // Empty when the parser must refuse the text.
  std::optional<std::pair<int, int>> numbers;
};

// Runs `parse` over `cases`; `numbers` takes the two numbers from what it parsed. A refusal says
// what the option takes (`form`) and quotes the text.
template <class Parse, class Numbers>
void ExpectParses(const std::vector<ParseCase>& cases, Parse parse, Numbers numbers, const char* form) {
  for (const ParseCase& test : cases) {
    std::string whyNot;
    const auto parsed = parse(test.text, whyNot);
    // Ends the helper at the first mismatch, because the lines below dereference both optionals on
    // the strength of their agreement. The rows after it are then not tried.
    ASSERT_EQ(parsed.has_value(), test.numbers.has_value()) << test.text;
    if (parsed) {
      EXPECT_EQ(numbers(*parsed), *test.numbers) << test.text;
    } else {
      EXPECT_NE(whyNot.find(form), std::string::npos) << whyNot;
      EXPECT_NE(whyNot.find(std::string("\"") + test.text + "\""), std::string::npos) << whyNot;
    }
  }
}

TEST(WindowOptionsTest, WindowSizesAreWidthByHeightWithinBounds) {
  // The rows sit on both sides of the limits: 64 and 16384 are accepted, 63 and 16385 refused. The
  // separator is a lower-case x, nothing may stand before or after the numbers, and the last row's
  // width does not fit a 32-bit int.
  ExpectParses(
      {
          {"540x960", std::pair{540, 960}}, {"64x16384", std::pair{64, 16384}}, {"1920x1080", std::pair{1920, 1080}},
          {"63x960", std::nullopt},         {"540x16385", std::nullopt},        {"0x0", std::nullopt},
          {"-540x960", std::nullopt},       {"540X960", std::nullopt},          {"540x", std::nullopt},
          {"x960", std::nullopt},           {"540", std::nullopt},              {"540x960x2", std::nullopt},
          {" 540x960", std::nullopt},       {"540.5x960", std::nullopt},        {"", std::nullopt},
          {"99999999999x960", std::nullopt},
      },
      ParseWindowSize, [](const WindowSize& size) { return std::pair{size.width, size.height}; }, "WIDTHxHEIGHT");
}

TEST(WindowOptionsTest, SafeAreasAreTopAndBottomPixels) {
  // Unlike a window size, an inset may be 0. The upper limit is again 16384, and both numbers are
  // required, with a comma between them.
  ExpectParses(
      {
          {"88,34", std::pair{88, 34}}, {"0,0", std::pair{0, 0}}, {"0,16384", std::pair{0, 16384}},
          {"-1,0", std::nullopt},       {"88", std::nullopt},     {"88,", std::nullopt},
          {",34", std::nullopt},        {"88;34", std::nullopt},  {"88,34,2", std::nullopt},
          {"16385,0", std::nullopt},    {"a,b", std::nullopt},
      },
      ParseSafeArea, [](const SafeAreaInsets& insets) { return std::pair{insets.topPx, insets.bottomPx}; },
      "TOP,BOTTOM");
}

TEST(DisplayDetectionTest, ADisplayIsNamedByTheEnvironmentUnlessSdlIsSentNowhere) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* driver;
    bool hasDisplay;
  };
  // An empty string counts as unset, for the displays as well as for the driver. An offscreen or
  // dummy driver overrules a display that is there, while naming x11 does not make up for a
  // missing one.
  const Case cases[] = {
      {":0", nullptr, nullptr, true},       {nullptr, "wayland-0", nullptr, true}, {":1", "wayland-0", "x11", true},
      {nullptr, nullptr, nullptr, false},   {"", "", nullptr, false},              {":0", nullptr, "offscreen", false},
      {nullptr, "wayland-0", "dummy", false}, {nullptr, nullptr, "x11", false},    {":0", nullptr, "", true},
  };
  for (const Case& test : cases)
    EXPECT_EQ(EnvironmentHasDisplay(test.display, test.wayland, test.driver), test.hasDisplay)
        << (test.display ? test.display : "(unset)") << " " << (test.wayland ? test.wayland : "(unset)") << " "
        << (test.driver ? test.driver : "(unset)");
  EXPECT_TRUE(IsInvisibleVideoDriver("offscreen"));
  EXPECT_TRUE(IsInvisibleVideoDriver("dummy"));
  EXPECT_FALSE(IsInvisibleVideoDriver("x11"));
  EXPECT_FALSE(IsInvisibleVideoDriver("wayland"));
}

TEST(DesktopScreenTest, TheSafeAreaIsTheScreenLessTheInsetsAndKeepsARow) {
  struct Case {
    SafeAreaInsets insets;
    engine::Rect safe;
  };
  // The insets are top then bottom, and y counts from the bottom. For 88 and 34, y is 34 and the
  // height 960 - 88 - 34 = 838. Insets that use up the screen still leave one row: 600 and 600
  // would give -240, so the height becomes 1, and a bottom inset of 5000 is held to y = 959 so
  // that this row stays on the screen.
  const Case cases[] = {
      {{0, 0}, {0, 0, 540, 960}},
      {{88, 34}, {0, 34, 540, 838}},
      {{960, 0}, {0, 0, 540, 1}},
      {{0, 5000}, {0, 959, 540, 1}},
      {{600, 600}, {0, 600, 540, 1}},
  };
  for (const Case& test : cases) {
    const ScreenLayout layout = LayOutScreen(540, 960, 96, test.insets);
    EXPECT_EQ(layout.widthPx, 540);
    EXPECT_EQ(layout.heightPx, 960);
    EXPECT_EQ(layout.safeAreaPx.x, test.safe.x);
    EXPECT_EQ(layout.safeAreaPx.y, test.safe.y) << test.insets.topPx << "," << test.insets.bottomPx;
    EXPECT_EQ(layout.safeAreaPx.width, test.safe.width);
    EXPECT_EQ(layout.safeAreaPx.height, test.safe.height) << test.insets.topPx << "," << test.insets.bottomPx;
  }
}

}  // namespace
}  // namespace vorpelquist
