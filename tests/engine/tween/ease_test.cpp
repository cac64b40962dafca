/*
 * Checks ApplyEase, which maps a time from 0 to 1 onto an eased fraction. Known values pin the
 * shape of the curves, then the ends, the clamping and the symmetry between In and Out curves are
 * tested.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Kept by hand: a curve missing from this list is not covered by the test of the ends.
constexpr Ease kAllEases[] = {
    Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
    Ease::InBack,  Ease::OutBack,   Ease::InOutBack,
};

// For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InBack at 0.5 is 0.25 * (2.70158 *
// 0.5 - 1.70158) = -0.0876975. The Back curves leave the range 0 to 1, so results must not be
// clamped, only time.
TEST(EaseTest, QuarterAndMidpointValues) {
  struct Case {
    Ease ease;
    const char* name;
    float atQuarter;
    float atHalf;
  };
  // Worked from the curves' formulas; the Back overshoot is 1.70158 (x 1.525 for InOutBack).
  const Case cases[] = {
      {Ease::Linear, "Linear", 0.25f, 0.5f},
      {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
      {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
      {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
      {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
      {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
      {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
      {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
      {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
      {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
      {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
      {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
      {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.atQuarter, 1e-6f) << c.name;
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-6f) << c.name;
  }
}

TEST(EaseTest, EndsAreExactAndTimeIsClamped) {
  for (Ease ease : kAllEases) {
    const int index = static_cast<int>(ease);
    EXPECT_EQ(ApplyEase(ease, 0), 0.0f) << index;
    EXPECT_EQ(ApplyEase(ease, 1), 1.0f) << index;
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << index;
    EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << index;
  }
}

TEST(EaseTest, InAndOutCurvesMirrorEachOther) {
  const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},
                           {Ease::InQuad, Ease::OutQuad},
                           {Ease::InCubic, Ease::OutCubic},
                           {Ease::InBack, Ease::OutBack}};
  // An In curve is its Out curve turned half round: InQuad(0.1) = 0.01 and 1 - OutQuad(0.9) = 1 -
  // 0.99.
  for (const auto& pair : pairs)
    for (float t = 0.1f; t < 1; t += 0.2f)
      EXPECT_NEAR(ApplyEase(pair[0], t), 1 - ApplyEase(pair[1], 1 - t), 1e-5f)
          << static_cast<int>(pair[0]) << " at " << t;
}

}  // namespace
}  // namespace engine
