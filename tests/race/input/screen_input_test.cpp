/*
 * Plays frames of finger reports through the touch input and compares the texts recorded from the
 * swipe filter's signals with the expected ones. A finger goes from the source through the touch
 * input and the game input to the filter, which decides at the landing whether that finger steers.
 * The tests cover the band's edges, several fingers at once, UI under the finger, and a filter
 * destroyed before the game input it listens to.
 */
#include "race/input/swipe_screen_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/race/input/input_fixture.h"

namespace race {
namespace {

using testing_support::Frame;

// The lower half of the 1920 px screen, y 0..960, as the game's swipe filter reads it.
class ScreenInputTest : public testing_support::InputTest {
 protected:
  // The base constructor has already bound the services; the zone is written here so that it is on
  // disk before the first instance is asked for.
  ScreenInputTest() { WriteZone(0, 0.5f); }

  void RecordTop() {
    auto screen = binder.GetInstance<SwipeScreenInput>();
    Record(screen->OnTopHold, screen->OnTopDrag, screen->OnTopHoldEnd);
  }
};

TEST_F(ScreenInputTest, TheBandIsTheRecordsZoneInPixelsOfTheScreensHeight) {
  auto screen = binder.GetInstance<SwipeScreenInput>();
  // The zone 0 to 0.5 of a height of 1920 px gives 0 and 960.
  EXPECT_FLOAT_EQ(screen->MinScreenYPosition(), 0);
  EXPECT_FLOAT_EQ(screen->MaxScreenYPosition(), 960);
}

TEST_F(ScreenInputTest, OnlyTheFirstFingerLandingInTheBandSteersUntilItIsLifted) {
  // A resting frame raises nothing, but the frame of the release raises a drag with no movement
  // before the end. The band's top edge counts as inside: y 960 steers, 961 does not. The printed
  // number is the finger's index, not the source's id: finger 2 shows as 1 while finger 1 is down,
  // and as 0 when it lands alone.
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
    // The old connections go before the releasing frame, so lifting a finger left down by the
    // previous case, as the seventh case does, records nothing. Keeping them would also record
    // each later event twice, since RecordTop connects again.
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
    // This second binder shares the outer game input but makes its own filter. Leaving the block
    // drops that filter while the game input lives on, so the filter must have disconnected itself
    // by then.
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

// A target that lets a finger landing on it steer.
class LetsDragThrough : public engine::Component, public engine::ui::IDragBlocker {
 public:
  bool IsBlockingDrag() const override { return false; }
};

// A canvas over the band (one pixel a unit on the headless phone) holding, from the left, a
// button, a picture that catches no pointer, and a picture that catches it but lets drags through;
// each 200 px square at y 200..400.
class ScreenInputUnderUiTest : public ScreenInputTest {
 protected:
  ScreenInputUnderUiTest() {
    engine::ui::UiSystem::Of(world).Attach(platform, input);  // before the game's input listens
    world.scenes().CreateScene("Game");
    auto& canvas = world.Create("Canvas").AddComponent<engine::ui::Canvas>();
    Square(canvas, "Button", 100).gameObject().AddComponent<engine::ui::Button>();
    Square(canvas, "Decoration", 400).SetRaycastTarget(false);
    Square(canvas, "PassThrough", 700).gameObject().AddComponent<LetsDragThrough>();
    RecordTop();
  }

  // With anchors and pivot at the lower left corner, x is the square's left edge: 100 covers 100
  // to 300. The image is returned so that the caller can change its raycasting or add a component
  // beside it.
  engine::ui::Image& Square(engine::ui::Canvas& canvas, const char* name, float x) {
    auto& rect = world.Create(name, &canvas.transform()).AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, 200});
    rect.SetSizeDelta({200, 200});
    return rect.gameObject().AddComponent<engine::ui::Image>();
  }
};

TEST_F(ScreenInputUnderUiTest, AFingerLandingOnATargetThatBlocksDraggingNeverSteers) {
  // What lies under the finger counts at the landing alone. The press at (200, 300) hits the
  // button, so sliding off to y 600, still in the band, does not steer; the press at (200, 100) is
  // below the button and goes on steering when it slides onto it.
  const testing_support::Sequence cases[] = {
      {"lands on the button and slides off it", {{{'P', 1, {200, 300}}}, {{'M', 1, {200, 600}}}, {{'R', 1}}}, {}},
      {"lands on a picture the pointer passes through",
       {{{'P', 1, {500, 300}}}, {{'M', 1, {520, 300}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (20,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"lands on a target that lets drags through",
       {{{'P', 1, {800, 300}}}, {{'M', 1, {780, 300}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (-20,0)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"lands beside the button and slides onto it",
       {{{'P', 1, {200, 100}}}, {{'M', 1, {200, 300}}}, {{'R', 1}}},
       {"Hold 0 (0,0)", "Drag 0 (0,200)", "Drag 0 (0,0)", "End 0 (0,0)"}},
      {"one finger on the button, a second in the band steers",
       {{{'P', 1, {200, 300}}}, {{'P', 2, {200, 100}}}, {{'M', 2, {230, 100}}}, {{'R', 2}}, {{'R', 1}}},
       {"Hold 1 (0,0)", "Drag 1 (30,0)", "Drag 1 (0,0)", "End 1 (0,0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The signals stay connected from the constructor on, so the events are cleared after this
    // releasing frame, not before it.
    Play({{{'R', 1}, {'R', 2}}});
    events.clear();
    Play(c.frames);
    EXPECT_EQ(events, c.events);
  }
}

}  // namespace
}  // namespace race
