#include "race/input/swipe_screen_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/race/input/input_fixture.h"

namespace race {
namespace {

using testing_support::Frame;

// The lower half of the 1920 px screen, y 0..960, as the game's swipe filter reads it.
class ScreenInputTest : public testing_support::InputTest {
 protected:
  ScreenInputTest() { WriteZone(0, 0.5f); }

  void RecordTop() {
    auto screen = binder.GetInstance<SwipeScreenInput>();
    Record(screen->OnTopHold, screen->OnTopDrag, screen->OnTopHoldEnd);
  }
};

TEST_F(ScreenInputTest, TheBandIsTheRecordsZoneInPixelsOfTheScreensHeight) {
  auto screen = binder.GetInstance<SwipeScreenInput>();
  EXPECT_FLOAT_EQ(screen->MinScreenYPosition(), 0);
  EXPECT_FLOAT_EQ(screen->MaxScreenYPosition(), 960);
}

TEST_F(ScreenInputTest, OnlyTheFirstFingerLandingInTheBandSteersUntilItIsLifted) {
  const testing_support::Sequence cases[] = {
      {"lands in the lower half",
       {{{'P', 1, {500, 300}}}, {{'M', 1, {540, 320}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (40,20)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"lands on the band's top edge", {{{'P', 1, {500, 960}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"lands just above the band", {{{'P', 1, {500, 961}}}, {{'M', 1, {520, 900}}}, {{'R', 1}}}, {}},
      {"lands in the upper half and moves into the band",
       {{{'P', 1, {500, 1500}}}, {{'M', 1, {500, 500}}}, {{'M', 1, {540, 400}}}, {{'R', 1}}},
       {}},
      {"rests, then is lifted",
       {{{'P', 1, {500, 300}}}, {}, {}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"a second finger is ignored while the first is down, and after it is lifted",
       {{{'P', 1, {500, 300}}},
        {{'P', 2, {700, 300}}},
        {{'M', 2, {720, 300}}, {'M', 1, {510, 300}}},
        {{'R', 1}},
        {{'M', 2, {740, 300}}},
        {{'R', 2}}},
       {"Hold 0 (0,0)", "Drag 0 (10,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"a second finger put down again after the first is lifted steers",
       {{{'P', 1, {500, 300}}}, {{'P', 2, {700, 300}}}, {{'R', 1}}, {{'R', 2}}, {{'P', 2, {700, 300}}},
        {{'M', 2, {730, 300}}}},
       {"Hold 0 (0,0)", "Drag 0 (0,0)", "End 0 (0,0)", "Hold 0 (0,0)", "Drag 0 (30,0)"}},
      {"a finger outside the band does not block one inside",
       {{{'P', 1, {500, 1500}}}, {{'P', 2, {700, 300}}}, {{'M', 1, {520, 1500}}, {'M', 2, {710, 300}}},
        {{'R', 2}}},
       {"Hold 1 (0,0)", "Drag 1 (10,0)", "Drag 1 (0,0)", "End 1 (0,0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    connections.clear();
    Play({{{'R', 1}, {'R', 2}}});  // every finger up before the case
    RecordTop();
    Play(c.frames);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(ScreenInputTest, AFilterGoneBeforeItsGameInputIsNoLongerCalled) {
  auto game = binder.GetInstance<GameInput>();
  {
    di::InjectionBinder own;
    own.Bind<engine::World>().ToValue(world);
    own.Bind<engine::Platform>().ToValue(platform);
    own.Bind<engine::Resources>().ToValue(resources);
    own.Bind<GameInput>().ToValue(game);
    own.Bind<ScreenInputSettings>().ToSingleton();
    own.Bind<SwipeScreenInput>().ToSingleton();
    own.GetInstance<SwipeScreenInput>();
  }
  Play({{{'P', 1, {500, 300}}}, {{'M', 1, {520, 300}}}, {{'R', 1}}});  // under ASan: no use after free
  EXPECT_EQ(game->OnHold.listenerCount(), 0);
}

}  // namespace
}  // namespace race
