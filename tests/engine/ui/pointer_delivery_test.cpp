/*
 * Checks the way from a finger to the handlers of the object it touches. A press picks a target by
 * raycast, and each event then goes to the nearest object, from that target upwards, that has
 * handlers for it; a click follows the up when the finger is lifted over what it pressed. The
 * tests move a scripted finger and run frames by hand, since input is delivered as frames run.
 * Several of them let a handler destroy objects, throw or detach the ui in the middle of a
 * delivery, which must not disturb what comes after.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

// Notes every pointer event it hears as "label.Event".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
 public:
  PointerProbe(std::vector<std::string>& events, std::string label) : events(events), label(std::move(label)) {}
  void OnPointerDown(const PointerEventData& data) override { Note("Down", data); }
  void OnPointerUp(const PointerEventData& data) override { Note("Up", data); }
  void OnPointerClick(const PointerEventData& data) override { Note("Click", data); }
  void OnDrag(const PointerEventData& data) override { Note("Drag", data); }

  // Held by reference, so several probes can write into one list and show their order relative to
  // each other.
  std::vector<std::string>& events;
  std::string label;
  // A copy of the latest event, so a test can still read it when the delivery is over.
  PointerEventData last;

 private:
  void Note(const char* event, const PointerEventData& data) {
    events.push_back(label + "." + event);
    last = data;
  }
};

// Gives a fixed answer to the drag question, so a test can place a yes or a no at a chosen level
// of the hierarchy.
class Blocker : public Component, public IDragBlocker {
 public:
  explicit Blocker(bool blocking) : blocking(blocking) {}
  bool IsBlockingDrag() const override { return blocking; }
  bool blocking;
};

// "Play" at (100, 100), 200 x 100, on a window panel that covers (0, 0) .. (540, 960).
class PointerTest : public UiTest {
 protected:
  Canvas& canvas = MakeCanvas();
  // A bare rect with no graphic, so it is not a raycast target itself; it hears events through its
  // children.
  RectTransform& window = MakeRect("Window", canvas, {0, 0}, {540, 960});
  Button& play = MakeButton("Play", window, {100, 100}, {200, 100});
  std::vector<std::string> events;
};

struct TapCase {
  const char* name;
  Vector2 from, to;
  int clicks;
};

class ClickTest : public PointerTest, public ::testing::WithParamInterface<TapCase> {};

// The button spans (100, 100) to (300, 200). A finger may wander as long as both ends lie inside
// it; (400, 400) is within the window but over no target, and (900, 1500) is outside the window
// too.
TEST_P(ClickTest, ClicksWhenLiftedOverTheButtonItPressed) {
  Tap(GetParam().from, GetParam().to);
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Taps, ClickTest,
                         ::testing::Values(TapCase{"Still", {150, 150}, {150, 150}, 1},
                                           TapCase{"MovedWithinIt", {110, 110}, {290, 190}, 1},
                                           TapCase{"LiftedElsewhere", {150, 150}, {400, 400}, 0},
                                           TapCase{"LiftedOffEveryTarget", {150, 150}, {900, 1500}, 0},
                                           TapCase{"PressedElsewhere", {400, 400}, {150, 150}, 0}),
                         testing_support::CaseName());

TEST_F(PointerTest, OneClickPerTapInTheFrameTheFingerIsLifted) {
  finger.Press(1, {150, 150});
  Frame();
  EXPECT_EQ(ui().PressedTarget(0), &play.gameObject());
  finger.Release(1);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui().PressedTarget(0), nullptr);
  // Three more frames without touching: a click must not be delivered again.
  Frame(3);
  EXPECT_EQ(clicks, 1);
  Tap({150, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, NothingForANonInteractableButtonOrGroup) {
  play.SetInteractable(false);
  Tap({150, 150});
  // Press() obeys the same rule as a tap, so a call from code cannot get past a disabled button.
  play.Press();
  EXPECT_EQ(clicks, 0);
  play.SetInteractable(true);
  auto& group = window.gameObject().AddComponent<CanvasGroup>();
  // The button's own flag is true again, so the group above it is now what blocks it.
  group.SetInteractable(false);
  EXPECT_FALSE(play.IsInteractable());
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  group.SetInteractable(true);
  Tap({150, 150});
  play.Press();
  // One from the tap and one from Press().
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, EventsComeInOrderToTheNearestHandlerUpTheChain) {
  auto& probe = window.gameObject().AddComponent<PointerProbe>(events, "Window");
  Image& icon = MakeImage("Icon", window, {400, 400}, {50, 50});  // no handler of its own
  finger.Press(1, {410, 410});
  Frame();
  finger.Move(1, {420, 415});
  Frame();
  Frame();  // not moved: no drag
  finger.Move(1, {425, 415});
  Frame();
  finger.Release(1);
  Frame();
  // Two drags for three frames with the finger down after the press, because the middle one had no
  // movement. The up comes before the click.
  EXPECT_EQ(events, (std::vector<std::string>{"Window.Down", "Window.Drag", "Window.Drag", "Window.Up", "Window.Click"}));
  // The window handles the event, but pressed still names the icon that the raycast hit. The press
  // position stays where the finger landed, while position follows it.
  EXPECT_EQ(probe.last.pressed, &icon.gameObject());
  EXPECT_EQ(probe.last.pressPosition, Vector2(410, 410));
  EXPECT_EQ(probe.last.position, Vector2(425, 415));
  EXPECT_EQ(probe.last.fingerIndex, 0);
}

TEST_F(PointerTest, EachHandlerOfTheNearestObjectHearsAndFartherOnesDoNot) {
  window.gameObject().AddComponent<PointerProbe>(events, "Window");
  play.gameObject().AddComponent<PointerProbe>(events, "First");
  // A disabled handler is skipped, and the ones after it still hear.
  play.gameObject().AddComponent<PointerProbe>(events, "Second").SetEnabled(false);
  play.gameObject().AddComponent<PointerProbe>(events, "Third");
  Tap({150, 150});
  // An event reaches all enabled handlers of the object before the next event starts. Window is
  // missing because the button's object has handlers and ends the search.
  EXPECT_EQ(events, (std::vector<std::string>{"First.Down", "Third.Down", "First.Up", "Third.Up", "First.Click",
                                              "Third.Click"}));
  EXPECT_EQ(clicks, 1);  // the button is a click handler of the same object
}

TEST_F(PointerTest, TwoFingersEachGetTheirOwnPress) {
  Button& other = MakeButton("Other", window, {300, 300}, {100, 100});
  finger.Press(1, {150, 150});
  finger.Press(2, {350, 350});
  Frame();
  // Fingers are numbered by slot here, from 0, and not by the ids 1 and 2 given to Press.
  EXPECT_EQ(ui().PressedTarget(0), &play.gameObject());
  EXPECT_EQ(ui().PressedTarget(1), &other.gameObject());
  finger.Move(2, {150, 150});  // lifted over the other button: no click
  finger.Release(1);
  Frame();
  // The second finger now lies over Play, but its press belongs to Other, so neither button gets a
  // click from it.
  finger.Release(2);
  Frame();
  EXPECT_EQ(clicks, 1);  // Play's; the other finger left Other for Play
}

TEST_F(PointerTest, AClickHandlerMayDestroyItsOwnObjectOnTheSpot) {
  Button& close = MakeButton("Close", window, {300, 300}, {100, 100});
  // The window takes the button with it, so the object whose click is being delivered is destroyed
  // during its own delivery.
  close.onClick().Add([this] { world.DestroyImmediate(window.gameObject()); });
  close.onClick().Add([this] { ++clicks; });  // still called: the list outlives its delivery
  window.gameObject().AddComponent<PointerProbe>(events, "Window");
  Tap({350, 350});
  // One from the count that MakeButton's buttons keep, one from the listener above.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ui().Raycast({350, 350}), nullptr);
  Frame();
}

TEST_F(PointerTest, AHandlerDestroyingTheOtherHandlersOfItsObjectStopsThem) {
  auto& first = play.gameObject().AddComponent<PointerProbe>(events, "First");
  play.gameObject().AddComponent<PointerProbe>(events, "Second");
  // The button was added to the object before the probes, so its click listeners run first and can
  // remove both probes before their turn.
  play.onClick().Add([&] { world.DestroyImmediate(first); });
  // First is gone by now, so the last probe found is Second.
  play.onClick().Add([&] { world.DestroyImmediate(*play.gameObject().GetComponents<PointerProbe>().back()); });
  Tap({150, 150});
  // No Click from either probe: a handler destroyed during a delivery is not called, even if it
  // was there when the delivery began.
  EXPECT_EQ(events, (std::vector<std::string>{"First.Down", "Second.Down", "First.Up", "Second.Up"}));
}

TEST_F(PointerTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  ScopedLogCapture capture;
  class Throwing : public Component, public IPointerDownHandler {
   public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("down broke"); }
  };
  // Added before the probe, so the exception comes first and the probe would miss its Down if it
  // ended the delivery.
  play.gameObject().AddComponent<Throwing>();
  play.gameObject().AddComponent<PointerProbe>(events, "Probe");
  Tap({150, 150});
  // Exactly one entry, with the exception's own message.
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"down broke"});
  EXPECT_EQ(events.front(), "Probe.Down");
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, InactiveHandlersReceiveNothing) {
  auto& probe = window.gameObject().AddComponent<PointerProbe>(events, "Window");
  Image& icon = MakeImage("Icon", window, {400, 400}, {50, 50});
  finger.Press(1, {410, 410});
  Frame();
  EXPECT_EQ(ui().PressedTarget(0), &icon.gameObject());
  // Switched off in the middle of the press, so the drag, the up and the click that would follow
  // find no active handler.
  window.gameObject().SetActive(false);
  finger.Move(1, {420, 420});
  Frame();
  finger.Release(1);
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"Window.Down"});
  // Still the position of the press, which confirms that the drag did not arrive.
  EXPECT_EQ(probe.last.position, Vector2(410, 410));
}

TEST_F(PointerTest, IsBlockingDragFollowsTheNearestDragBlocker) {
  // The search for a blocker starts at the pressed target and goes up. Without a target there is
  // no search, so the last case answers false although the window would block.
  struct Case {
    bool windowBlocker, windowBlocks, buttonBlocker, buttonBlocks;
    Vector2 at;
    bool blocking;
  };
  const Case cases[] = {
      {false, false, false, false, {150, 150}, true},  // a plain target blocks
      {true, false, false, false, {150, 150}, false},  // a window that lets drags through
      {true, false, true, true, {150, 150}, true},     // the nearest one decides
      {true, true, false, false, {400, 400}, false},   // landed on no target at all
  };
  for (const Case& c : cases) {
    if (c.windowBlocker) window.gameObject().AddComponent<Blocker>(c.windowBlocks);
    if (c.buttonBlocker) play.gameObject().AddComponent<Blocker>(c.buttonBlocks);
    finger.Press(1, c.at);
    Frame();
    EXPECT_EQ(ui().IsBlockingDrag(0), c.blocking) << c.at.x << " " << c.windowBlocker << c.buttonBlocker;
    finger.Release(1);
    Frame();
    EXPECT_FALSE(ui().IsBlockingDrag(0));  // the finger is no longer down
    // Takes the blockers off the window and the button below it, since the next case adds its own
    // and a leftover would change the nearest one.
    for (Blocker* blocker : window.gameObject().GetComponentsInChildren<Blocker>(true)) world.DestroyImmediate(*blocker);
  }
}

TEST_F(PointerTest, ListenersAddedAfterAttachKnowThePressInTheirDownAndUp) {
  std::vector<bool> answers;
  // The ui must note the press before later listeners hear the Down, and may forget it only after
  // they have heard the Up; otherwise one of the two answers would be false.
  input.AddListener(FingerEvent::Down, [&](const Finger& f) { answers.push_back(ui().IsBlockingDrag(f.index)); });
  input.AddListener(FingerEvent::Up, [&](const Finger& f) { answers.push_back(ui().IsBlockingDrag(f.index)); });
  Tap({150, 150});
  Tap({900, 1500});
  // The first pair is the tap on the button, the second the tap that hits nothing.
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
}

TEST_F(PointerTest, AnUpHandlerThatDetachesEndsThePressWithoutAClick) {
  class Detacher : public Component, public IPointerUpHandler {
   public:
    // Runs between the up and the click, so the ui must notice that the press has ended before it
    // goes on to the click.
    void OnPointerUp(const PointerEventData&) override { UiSystem::Of(world()).Detach(); }
  };
  play.gameObject().AddComponent<Detacher>();
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui().PressedTarget(0), nullptr);
  // Without a platform the ui reports the headless size again.
  EXPECT_EQ(ui().ScreenSize(), Vector2(1080, 1920));
}

TEST_F(PointerTest, ASecondAttachReplacesTheFirst) {
  TouchInput other{world.loop(), platform};
  FingerSource otherFinger{other};
  ui().Attach(platform, other);
  // The first input still works and still gets its events, but the ui has stopped listening to it.
  Tap({150, 150});  // through the first input: no longer heard
  EXPECT_EQ(clicks, 0);
  otherFinger.Press(1, {150, 150});
  Frame();
  otherFinger.Release(1);
  Frame();
  EXPECT_EQ(clicks, 1);
  ui().Attach(platform, input);  // back before `other` goes
}

}  // namespace
}  // namespace engine::ui
