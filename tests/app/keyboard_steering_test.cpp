/*
 * Sets the arrow keys, advances time in quarter seconds and checks the finger that the steering
 * puts on a simulated screen. The finger starts at 540, half the width, and slides 1320 * 0.25 =
 * 330 px a step. A key change therefore shows in the events only after the next step.
 */
#include "app/keyboard_steering.h"

#include <gtest/gtest.h>

#include "tests/engine/input/touch_fixture.h"

namespace vorpelquist {
namespace {

// The headless phone: 1080 px wide at 440 dpi, so the finger slides 1320 px a second.
class KeyboardSteeringTest : public engine::testing_support::TouchTest {
 protected:
  static constexpr float kBandCentre = 576;
  static constexpr float kFrameSeconds = 0.25f;
  static constexpr float kStepPx = KeyboardSteering::kScaledPixelsPerSecond * 440 / 160 * kFrameSeconds;

  // The steering moves its finger first, so the fixture's Frame() delivers that position in the
  // same step.
  void Step() {
    arrows.Frame(kFrameSeconds, kBandCentre);
    Frame();
  }

  KeyboardSteering arrows{input, platform};
};

TEST_F(KeyboardSteeringTest, AHeldArrowIsAFingerAtTheBandsCentreSlidingThatWayUntilReleased) {
  Step();
  EXPECT_TRUE(events.empty());  // no key, no finger
  arrows.SetRight(true);
  Step();
  Step();
  arrows.SetRight(false);
  arrows.SetLeft(true);
  Step();
  arrows.SetLeft(false);
  Step();
  // The first held step gives both Down and Update at 540, the second 540 + 330 = 870; left then
  // undoes it.
  EXPECT_EQ(events, (std::vector<std::string>{"Down 0 (540,576)", "Update 0 (540,576)",
                                              fmt::format("Update 0 ({},576)", 540 + kStepPx), "Update 0 (540,576)",
                                              "Up 0 (540,576)"}));
}

TEST_F(KeyboardSteeringTest, BothArrowsHoldTheFingerStill) {
  arrows.SetLeft(true);
  arrows.SetRight(true);
  Step();
  Step();
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered.back().screenPosition, engine::Vector2(540, kBandCentre));
  EXPECT_EQ(delivered.back().screenDelta(), engine::Vector2(0, 0));
}

TEST_F(KeyboardSteeringTest, NearTheScreensEdgeTheFingerIsLiftedAndPutBackAtTheCentre) {
  arrows.SetLeft(true);
  std::vector<float> downs;
  // Steps 0 and 3 put the finger down, 1 and 4 slide it to 210, 2 and 5 lift it.
  for (int frame = 0; frame < 6; ++frame) {
    delivered.clear();
    events.clear();
    Step();
    for (const auto& text : events)
      if (text.starts_with("Down")) downs.push_back(delivered.front().screenPosition.x);
  }
  // 540 → 210 in two steps; the third would pass 5 % of the width, so the finger lifts.
  EXPECT_EQ(downs, (std::vector<float>{540, 540}));
}

}  // namespace
}  // namespace vorpelquist
