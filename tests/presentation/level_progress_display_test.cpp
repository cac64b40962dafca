#include "presentation/level_progress_display.h"

#include <gtest/gtest.h>

#include "tests/presentation/window_fixture.h"

namespace presentation {
namespace {

// The HUD's bar over roads 450 units long.
class LevelProgressDisplayTest : public testing_support::WindowTest {
 protected:
  LevelProgressDisplayTest() {
    roads->roads.totalLevelLength = 450;
    display = world.FindObjectOfType<LevelProgressDisplay>();
  }

  float Fill() const { return display->slicedFilledImage->fillAmount(); }

  LevelProgressDisplay* display = nullptr;
};

TEST_F(LevelProgressDisplayTest, TheHudsBarStartsEmpty) {
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(display->slicedFilledImage);
  EXPECT_EQ(display->slicedFilledImage->type(), engine::ui::ImageType::Filled);
  EXPECT_FLOAT_EQ(Fill(), 0);
}

// The routine re-aims once a second; each aim is a one-second tween.
TEST_F(LevelProgressDisplayTest, HalfTheRoadsFillHalfTheBarWithinASecondOfTheNextStep) {
  ASSERT_NE(display, nullptr);
  Dispatch<levels::LevelStarted>();  // the routine starts over: its first step is now
  roads->roads.totalLevelProgress = 225;
  Frame(60);  // the first step aimed at 0; the second comes after a second
  const float atStep = Fill();
  Frame(61);
  EXPECT_LT(atStep, 0.01f);
  EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
  Frame(120);
  EXPECT_NEAR(Fill(), 0.5f, 1e-4f);  // and holds while the rider does not move
}

TEST_F(LevelProgressDisplayTest, TheFinishFillsTheBarWithinASecondAndItStaysFullUntilTheNextStart) {
  ASSERT_NE(display, nullptr);
  roads->roads.totalLevelProgress = 90;
  Frame(90);  // a step aimed at 0.2 is under way
  ASSERT_GT(Fill(), 0);
  ASSERT_LT(Fill(), 0.2f);
  Dispatch<levels::LevelCompleting>();
  Frame(61);
  EXPECT_FLOAT_EQ(Fill(), 1);
  roads->roads.totalLevelProgress = 0;  // the next level's roads, before it starts
  Frame(180);
  EXPECT_FLOAT_EQ(Fill(), 1);
  Dispatch<levels::LevelStarted>();
  Frame(61);
  EXPECT_NEAR(Fill(), 0, 1e-4f);
}

TEST_F(LevelProgressDisplayTest, RoadsWithoutLengthLeaveTheBarAlone) {
  ASSERT_NE(display, nullptr);
  roads->roads.totalLevelLength = 0;
  roads->roads.totalLevelProgress = 10;
  Frame(180);
  EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(LevelProgressDisplayTest, ABarGoneMidTweenIsLeftAlone) {
  ASSERT_NE(display, nullptr);
  roads->roads.totalLevelProgress = 450;
  Frame(70);
  world.Destroy(display->gameObject());
  Frame(90);  // its tween and routine end with it
  Dispatch<levels::LevelCompleting>();
  Frame();
}

}  // namespace
}  // namespace presentation
