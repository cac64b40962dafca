/*
 * Tests the HUD view that writes the race timer's count as text. The level signals show and hide
 * its object, while ITimer decides whether the text moves on, so the tests drive the two
 * separately through LevelStarted, LevelEnded and StartRide.
 */
#include "race/clock/timer_view.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "tests/race/clock/race_clock_fixture.h"

namespace race {
namespace {

// The HUD's timer over the bound race timer, started before the first level starts.
class TimerViewTest : public testing::RaceClockTest {
 protected:
  TimerViewTest() {
    world.scenes().CreateScene("Game");
    engine::GameObject& object = world.Create("Timer");
    text = &object.AddComponent<engine::ui::Text>();
    view = &object.AddComponent<TimerView>();
    view->timeText = text;
    Pass(0.1);
  }

  bool Shown() const { return view->gameObject().activeSelf(); }
  void StartRide() { binder.GetInstance<ITimer>()->Init(); }

  engine::ui::Text* text = nullptr;
  TimerView* view = nullptr;
};

TEST_F(TimerViewTest, WritesTheTextOnceAtStart) {
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_TRUE(Shown());
}

TEST_F(TimerViewTest, FollowsTheTimerEveryFrameWhileItCounts) {
  LevelStarted();
  StartRide();
  // Only whole seconds show: 59.9 s reads 00:59, and 15.2 s more makes 75.1 s, or 01:15.
  Pass(59.9);
  EXPECT_EQ(text->text(), "00:59");
  Pass(15.2);
  EXPECT_EQ(text->text(), "01:15");
}

TEST_F(TimerViewTest, HiddenAtLevelEndWithItsTextFrozenAndShownAgainAtTheNextStart) {
  LevelStarted();
  StartRide();
  // The extra 0.05 s keeps rounding in the summed frames from leaving the count at 74.
  Pass(75.05);
  LevelEnded();
  Pass(0.1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(text->text(), "01:15");
  Pass(30);
  EXPECT_EQ(text->text(), "01:15");

  // Inactive, it got no frames, yet it still listens.
  LevelStarted();
  Pass(0.1);
  EXPECT_TRUE(Shown());
  StartRide();
  Pass(2.05);
  EXPECT_EQ(text->text(), "00:02");
}

TEST_F(TimerViewTest, StopsWritingOnceTheTimerStopsEvenWhileShown) {
  StartRide();
  Pass(3.05);
  LevelEnded();
  // LevelEnded hid the view; shown again it gets frames, so the text stays only because the timer
  // has stopped.
  view->ShowTimer();
  Pass(10);
  EXPECT_EQ(text->text(), "00:03");
}

}  // namespace
}  // namespace race
