/*
 * Checks how reported presses, moves and releases become finger events. Reports made through a
 * FingerSource wait until the next frame, which delivers Downs, then Updates, then Ups to the
 * listeners. The tests cover indices, deltas, several sources, listeners changed during delivery
 * and memory use. The fixture records each delivery twice, as a Finger and as text.
 */
#include <memory>

#include "engine/input/finger_source.h"
#include "tests/engine/input/touch_fixture.h"
#include "tests/support/allocation_counter.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class TouchInputTest : public testing_support::TouchTest {
 protected:
  // Declared in the derived class, so it is destroyed before the input it reports to.
  FingerSource fingers{input};
};

// A new finger gets the lowest free index. Finger 9 gets 2 while 0 and 1 are taken; finger 10 gets
// 0 once the Up of finger 7 has been delivered.
TEST_F(TouchInputTest, EachFrameDeliversDownsThenUpdatesThenUpsAndIndicesStayDistinct) {
  fingers.Press(7, {100, 100});
  fingers.Press(8, {500, 500});
  Frame();
  EXPECT_EQ(events,
            (Events{"Down 0 (100,100)", "Down 1 (500,500)", "Update 0 (100,100)", "Update 1 (500,500)"}));

  events.clear();
  fingers.Move(7, {120, 100});
  // A finger lifted in this frame gets no Update; its last move arrives with the Up.
  fingers.Release(7);
  fingers.Press(9, {300, 300});  // index 0 is taken until its Up has been told
  Frame();
  EXPECT_EQ(events,
            (Events{"Down 2 (300,300)", "Update 1 (500,500)", "Update 2 (300,300)", "Up 0 (120,100)"}));

  events.clear();
  fingers.Press(10, {50, 60});
  Frame();
  EXPECT_EQ(events,
            (Events{"Down 0 (50,60)", "Update 0 (50,60)", "Update 1 (500,500)", "Update 2 (300,300)"}));
  ASSERT_EQ(input.fingers().size(), 3u);
  EXPECT_EQ(input.fingers()[0].index, 0);
  EXPECT_EQ(input.fingers()[2].index, 2);
}

// No reports come in after the first frame, yet each frame still brings an Update, with zero
// deltas and the start position kept.
TEST_F(TouchInputTest, AStillFingerIsUpdatedEveryFrameWithNoMovement) {
  fingers.Press(1, {200, 300});
  Frame();
  delivered.clear();
  Frame(3);
  ASSERT_EQ(delivered.size(), 3u);
  for (const Finger& finger : delivered) {
    EXPECT_EQ(finger.screenDelta(), Vector2::Zero());
    EXPECT_EQ(finger.scaledDelta, Vector2::Zero());
    EXPECT_EQ(finger.startScreenPosition, Vector2(200, 300));
  }
}

TEST_F(TouchInputTest, DeltasAreSinceTheLastFrameAndScaledToTheScreensDensity) {
  struct Case {
    float dpi;
    Vector2 scaled;
  };
  // The scaled delta is the pixel delta * 160 / dpi: at 440 dpi, 44 becomes 16 and -88 becomes
  // -32.
  const Case cases[] = {{440, {16, -32}}, {160, {44, -88}}, {320, {22, -44}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    platform.SetScreen(1080, 1920, c.dpi, {0, 0, 1080, 1920});
    fingers.Press(1, {100, 500});
    fingers.Move(1, {110, 500});  // moves in its first frame count from where it landed
    Frame();
    // The Down and the Update of the first frame; the Update holds the 10 pixels moved since
    // landing.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].screenDelta(), Vector2(10, 0));
    delivered.clear();
    fingers.Move(1, {154, 412});
    Frame();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].screenDelta(), Vector2(44, -88));
    EXPECT_EQ(delivered[0].scaledDelta, c.scaled);
    EXPECT_EQ(delivered[0].startScreenPosition, Vector2(100, 500));
    delivered.clear();
    fingers.Move(1, {154, 400});
    fingers.Release(1);
    Frame();
    ASSERT_EQ(delivered.size(), 1u);  // the Up alone, with the last movement
    EXPECT_EQ(delivered[0].screenDelta(), Vector2(0, -12));
    delivered.clear();
    events.clear();
  }
}

TEST_F(TouchInputTest, ATapWithinOneFrameIsADownAndAnUpWithoutAnUpdate) {
  fingers.Press(1, {10, 20});
  fingers.Release(1);
  Frame();
  EXPECT_EQ(events, (Events{"Down 0 (10,20)", "Up 0 (10,20)"}));
  EXPECT_TRUE(input.fingers().empty());
}

// A second Press with an id already down acts as a move, so there is one finger, and its Down
// shows the latest position.
TEST_F(TouchInputTest, ReportsForFingersNotDownAreIgnoredAndARepeatedPressMoves) {
  fingers.Move(1, {10, 20});
  fingers.Release(2);
  fingers.Press(3, {10, 20});
  fingers.Press(3, {30, 40});
  Frame();
  EXPECT_EQ(events, (Events{"Down 0 (30,40)", "Update 0 (30,40)"}));
}

// Both sources use id 1 and still get separate indices. Destroying one reports lifts for its
// fingers alone, and the next frame delivers them; the finger no frame had seen still gets its
// Down before its Up.
TEST_F(TouchInputTest, SourcesKeepTheirFingerIdsApartAndLiftTheirFingersWhenDestroyed) {
  auto other = std::make_unique<FingerSource>(input);
  fingers.Press(1, {10, 10});
  other->Press(1, {20, 20});
  Frame();
  events.clear();
  other->Press(2, {30, 30});  // pressed and lifted before any frame saw it
  other.reset();
  Frame();
  EXPECT_EQ(events, (Events{"Down 2 (30,30)", "Update 0 (10,10)", "Up 1 (20,20)", "Up 2 (30,30)"}));
}

// While finger 0 is delivered, the first listener removes the second, adds another and presses a
// finger. The removed one is not called even for finger 0, the added one starts with finger 1, and
// the press waits for the next frame.
TEST_F(TouchInputTest, ListenersChangedDuringADeliveryAndReportsMadeThenWaitForLater) {
  Events heard;
  // Declared ahead of the lambda, which captures it by reference and reads it after the id has
  // been assigned below.
  ListenerId second{};
  bool removed = false;
  input.AddListener(FingerEvent::Update, [&](const Finger& finger) {
    heard.push_back(fmt::format("first {}", finger.index));
    // Keeps the changes to one time; without it, each later delivery would add one more listener.
    if (removed) return;
    removed = input.RemoveListener(FingerEvent::Update, second);
    input.AddListener(FingerEvent::Update,
                      [&](const Finger& f) { heard.push_back(fmt::format("added {}", f.index)); });
    fingers.Press(5, {1, 1});
  });
  second = input.AddListener(FingerEvent::Update, [&](const Finger& finger) {
    heard.push_back(fmt::format("second {}", finger.index));
  });
  fingers.Press(1, {10, 10});
  fingers.Press(2, {20, 20});
  Frame();
  EXPECT_TRUE(removed);
  EXPECT_EQ(heard, (Events{"first 0", "first 1", "added 1"}));
  EXPECT_EQ(input.fingers().size(), 2u);
  Frame();
  EXPECT_EQ(input.fingers().size(), 3u);
}

// Sets up its own objects because the fixture's recorders build strings and grow vectors, which
// would be counted as allocations.
TEST(TouchInputFrames, DeliveringFingersAllocatesNothingOnceWarm) {
  engine::testing::TempFolder dataFolder;
  Platform platform{dataFolder.Path()};
  ManualClock clock;
  Loop loop{clock};
  TouchInput input{loop, platform};
  FingerSource fingers{input};
  float dragged = 0;
  for (auto event : {FingerEvent::Down, FingerEvent::Update, FingerEvent::Up})
    for (int i = 0; i < 3; ++i) input.AddListener(event, [&](const Finger& f) { dragged += f.scaledDelta.x; });
  // One finger held and moving; a second one tapping every fourth frame.
  auto frame = [&](int n) {
    // The first call lands the finger; later ones move it by one pixel a frame.
    fingers.Press(1, {100.0f + static_cast<float>(n), 100});
    if (n % 4 == 0) fingers.Press(2, {500, 900});
    if (n % 4 == 1) fingers.Release(2);
    loop.Tick();
  };
  // Eight frames take in two full taps, so storage reaches its working size before counting
  // starts.
  for (int n = 0; n < 8; ++n) frame(n);
  const testing_support::AllocationScope allocations;
  for (int n = 8; n < 48; ++n) frame(n);
  EXPECT_EQ(allocations.count(), 0u);
  // Shows that the listeners did run, so the count of zero is not that of an idle loop.
  EXPECT_GT(dragged, 0);
}

}  // namespace
}  // namespace engine
