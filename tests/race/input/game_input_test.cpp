/*
 * Tests how GameInput turns finger movements into hold, drag and end events. RecordGameInput
 * connects the fixture's recorder to the three signals, Play feeds in touches frame by frame, and
 * the recorded lines are compared in order. The last two tests destroy the GameInput and the touch
 * input in either order, since the one listens to the other.
 */
#include "race/input/game_input.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/race/input/input_fixture.h"

namespace race {
namespace {

using testing_support::Frame;

class GameInputTest : public testing_support::InputTest {
 protected:
  void RecordGameInput() {
    auto game = binder.GetInstance<GameInput>();
    Record(game->OnHold, game->OnDrag, game->OnHoldEnd);
  }
};

TEST_F(GameInputTest, DragsAreMovementsOfFingersThatLandedOnTheScreenAndTheLiftCountsItsLastMovement) {
  // Moving from (500,400) to (520,410) gives the drag (20,10). After a landing on an edge the
  // first movement is not counted: going from x 0 to 50 gives no drag, and 50 to 60 then gives
  // (10,0).
  const testing_support::Sequence cases[] = {
      {"moved, then lifted without moving",
       {{{'P', 1, {500, 400}}}, {{'M', 1, {520, 410}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (20,10)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"moved in the frame it is lifted",
       {{{'P', 1, {500, 400}}}, {{'M', 1, {470, 400}}, {'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (-30,0)", "End 0 (-30,0)"}},
      {"resting for frames gives no drag until it is lifted",
       {{{'P', 1, {500, 400}}}, {}, {}, {{'M', 1, {500, 400}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"landed on the left edge",
       {{{'P', 1, {0, 400}}}, {{'M', 1, {50, 400}}}, {{'M', 1, {60, 400}}, {'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (10,0)", "End 0 (10,0)"}},
      {"landed on the right edge",
       {{{'P', 1, {1080, 400}}}, {{'M', 1, {1000, 400}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"landed on the top edge",
       {{{'P', 1, {500, 1920}}}, {{'M', 1, {500, 1800}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"landed just inside the corner",
       {{{'P', 1, {1, 1919}}}, {{'M', 1, {2, 1918}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (1,-1)", "Drag 0 (0,0)", "End 0 (0,0)"}},
  };
  for (const auto& c : cases) {
    events.clear();
    // The previous case's connections have to go, or each event would be recorded once more per
    // case.
    connections.clear();
    RecordGameInput();
    Play(c.frames);
    EXPECT_EQ(events, c.events) << c.name;
  }
}

TEST_F(GameInputTest, AGameInputGoneBeforeTheTouchInputLeavesNoListenerBehind) {
  {
    // A separate binder owns this GameInput, so it is destroyed at the closing brace while `input`
    // lives on.
    di::InjectionBinder own;
    own.Bind<engine::TouchInput>().ToValue(input);
    own.Bind<engine::Platform>().ToValue(platform);
    own.Bind<GameInput>().ToSingleton();
    own.GetInstance<GameInput>();
  }
  Play({{{'P', 1, {500, 400}}}, {{'M', 1, {520, 400}}}, {{'R', 1}}});  // under ASan: no use after free
  SUCCEED();
}

// The game's context can outlive the touch input (the app tears its input down first).
TEST_F(GameInputTest, AGameInputThatOutlivesTheTouchInputLeavesTheGoneInputAlone) {
  di::InjectionBinder own;
  {
    // Declared inside the block, this touch input is destroyed while `own` still holds the
    // GameInput that listens to it.
    engine::TouchInput shortLived{loop, platform};
    own.Bind<engine::TouchInput>().ToValue(shortLived);
    own.Bind<engine::Platform>().ToValue(platform);
    own.Bind<GameInput>().ToSingleton();
    own.GetInstance<GameInput>();
  }
  own.Unbind<GameInput>();  // under ASan: the listeners are not removed from the gone input
  SUCCEED();
}

}  // namespace
}  // namespace race
