/*
 * Follows a window through opening, hiding, closing and destruction, and checks which events it
 * announces and in what order. The tests compare the `events` list, which collects the fixture's
 * signal entries, such as "opening SlowWindow", together with those of the window's own callbacks.
 * SlowWindow has a fader, so tests can step in while it moves; PlainWindow and ButtonWindow have
 * none here and close within the call. The last tests cover clicks, drag blocking and placement
 * over a world point.
 */
#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_system.h"
#include "tests/ui/ui_fixture.h"
#include "ui/slide_fader.h"

namespace ui {
namespace {

using testing_support::PlainWindow;
using testing_support::UiFrameworkTest;

// A window that slides in and out over 0.2 s, and notes its own events beside the signals.
class SlowWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "SlowWindow";
  // Must be set before the window finishes opening or starts closing, since both hooks below write
  // through it unchecked. MakeSlow sets it while the window is still sliding in.
  std::vector<std::string>* events = nullptr;

 protected:
  void OnWindowOpened() override { events->push_back("OnWindowOpened"); }
  void BeforeClosing() override { events->push_back("BeforeClosing"); }
};

class ButtonWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "ButtonWindow";
};

class WindowTest : public UiFrameworkTest {
 protected:
  WindowTest() {
    // The fader is added as part of building the window, so it is in place when the window first
    // shows.
    Register<SlowWindow>([](engine::GameObject& root, SlowWindow&) { root.AddComponent<BottomUpFader>().delta = 100; });
  }

  SlowWindow& MakeSlow() {
    auto& window = builder().CreateWindow<SlowWindow>();
    window.events = &events;
    // These listeners are attached after the window has begun to open, yet in time for Opened,
    // which waits for the slide to end.
    window.Opened().Add([this] { events.push_back("Opened"); });
    window.Closing().Add([this] { events.push_back("Closing"); });
    window.Closed().Add([this] { events.push_back("Closed"); });
    return window;
  }
};

TEST_F(WindowTest, ShowAndCloseAnnounceEachStepInOrderAroundTheirFades) {
  auto& window = MakeSlow();
  const engine::Ref<SlowWindow> made(window);
  EXPECT_EQ(events, std::vector<std::string>{"opening SlowWindow"});
  Advance(0.5);
  // After the fade-in the window's own signal comes first, then its hook, then the shared signal.
  // Closing starts the other way round: the hook, the shared signal, then the window's own.
  EXPECT_EQ(events, (std::vector<std::string>{"opening SlowWindow", "Opened", "OnWindowOpened", "opened SlowWindow"}));
  events.clear();

  window.Close();
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeClosing", "closing SlowWindow", "Closing"}));
  // The window must outlive Close until its fade-out is over.
  EXPECT_TRUE(made);
  Advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeClosing", "closing SlowWindow", "Closing", "Closed",
                                              "closed SlowWindow"}));
  EXPECT_FALSE(made);
}

TEST_F(WindowTest, HideDeactivatesAfterItsFadeWithoutASignalAndShowBringsTheWindowBack) {
  auto& window = MakeSlow();
  Advance(0.5);
  events.clear();
  window.Hide();
  // The flag changes at once, while the object stays active so that the fade can be seen.
  EXPECT_TRUE(window.IsHidden);
  EXPECT_TRUE(window.gameObject().activeSelf());
  Advance(0.5);
  EXPECT_FALSE(window.gameObject().activeSelf());
  EXPECT_TRUE(events.empty());
  // A hidden window still counts as current; only closing or destroying it takes it off the list.
  EXPECT_EQ(builder().CurrentWindows().size(), 1u);

  window.Show();
  // The object has to be active before the fade-in can run. The flag is checked after the fade,
  // and the whole opening sequence is announced again.
  EXPECT_TRUE(window.gameObject().activeSelf());
  Advance(0.5);
  EXPECT_FALSE(window.IsHidden);
  EXPECT_EQ(events, (std::vector<std::string>{"opening SlowWindow", "Opened", "OnWindowOpened", "opened SlowWindow"}));
}

TEST_F(WindowTest, ASecondCloseDuringTheFadeOutIsNotAnnouncedAgain) {
  auto& window = MakeSlow();
  Advance(0.5);
  events.clear();
  window.Close();
  // Puts the second Close in the middle of the 0.2 s fade-out.
  Frame();
  window.Close();
  Advance(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeClosing", "closing SlowWindow", "Closing", "Closed",
                                              "closed SlowWindow"}));
}

TEST_F(WindowTest, AWindowDestroyedDuringItsFadeInNeverReportsOpened) {
  auto& window = MakeSlow();
  Frame();
  world.Destroy(window.gameObject());
  Advance(0.5);
  // Destruction is not a close: it announces nothing, and the end of the fade must not report on a
  // window that is gone. The builder drops it from its list all the same.
  EXPECT_EQ(events, std::vector<std::string>{"opening SlowWindow"});
  EXPECT_TRUE(builder().CurrentWindows().empty());
}

TEST_F(WindowTest, AWindowDestroyedDuringItsFadeOutNeverReportsClosed) {
  auto& window = MakeSlow();
  Advance(0.5);
  window.Close();
  Frame();
  world.Destroy(window.gameObject());
  Advance(0.5);
  // The fade-out had been announced, but its end never comes, so neither "Closed" nor the shared
  // signal follows.
  EXPECT_EQ(events.back(), "Closing");
}

TEST_F(WindowTest, AClickHandlerMayCloseItsOwnWindow) {
  Register<ButtonWindow>([](engine::GameObject& root, ButtonWindow& window) {
    auto& button = root.world().Create("Close", &root.transform());
    button.AddComponent<engine::ui::RectTransform>().SetSizeDelta({300, 300});
    button.AddComponent<engine::ui::Image>();
    // The handler holds a Ref, so a click that comes after the window has gone does nothing.
    button.AddComponent<engine::ui::Button>().onClick().Add([owner = engine::Ref<ButtonWindow>(window)] {
      if (owner) owner->Close();
    });
  });
  // The tap destroys the window, so the test keeps a Ref and not a plain reference.
  const engine::Ref<ButtonWindow> window(builder().CreateWindow<ButtonWindow>());
  Tap(ScreenCentre());
  EXPECT_FALSE(window);
  EXPECT_EQ(events.back(), "closed ButtonWindow");
}

TEST_F(WindowTest, AWindowClosingListenerMayCloseEveryWindowIncludingTheOneClosing) {
  auto& first = builder().CreateWindow<PlainWindow>();
  builder().CreateWindow<PlainWindow>();
  // The listener runs inside first.Close() and calls Close on that same window again, and closing
  // the second window enters the listener once more. This ends because a window that is already
  // closing is not announced twice. Entries may go null during the loop, hence the check before
  // each call.
  auto closeAll = signal<WindowClosing>().Connect([this](Window<>* const&) {
    for (const auto& window : builder().CurrentWindows())
      if (window) window->Close();
  });
  events.clear();
  first.Close();
  // Two windows give two of each entry, however deep the calls were nested.
  EXPECT_EQ(std::count(events.begin(), events.end(), "closing PlainWindow"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "closed PlainWindow"), 2);
  EXPECT_TRUE(builder().CurrentWindows().empty());
}

TEST_F(WindowTest, AWindowClosedWhileItOpensIsNotListed) {
  auto closeAtOnce = signal<WindowOpening>().Connect([](Window<>* const& window) { window->Close(); });
  // The window closes inside CreateWindow, so the returned reference is not used.
  builder().CreateWindow<PlainWindow>();
  EXPECT_TRUE(builder().CurrentWindows().empty());
  EXPECT_EQ(events.back(), "closed PlainWindow");
}

TEST_F(WindowTest, AWindowClosedDuringItsFadeInNeverReportsOpened) {
  auto& window = MakeSlow();
  Frame();
  window.Close();
  Advance(0.5);
  // Closing cuts the fade-in short: the full closing sequence appears, with no "Opened" before it.
  EXPECT_EQ(events, (std::vector<std::string>{"opening SlowWindow", "BeforeClosing", "closing SlowWindow", "Closing",
                                              "Closed", "closed SlowWindow"}));
}

TEST_F(WindowTest, AClickOnNoneOfTheElementsGraphicsIsLogged) {
  auto& window = builder().CreateWindow<PlainWindow>();
  Tap(ScreenCentre());  // on the window's panel
  EXPECT_FALSE(log->Contains("Click outside of PlainWindow"));
  // The handler is called directly with a made-up click at (5, 5), away from the centre tapped
  // above.
  window.OnPointerClick({0, {5, 5}, {5, 5}, {}, {}});
  EXPECT_TRUE(log->Contains("Click outside of PlainWindow"));
}

TEST_F(WindowTest, AFingerOnAWindowBlocksTheSteering) {
  builder().CreateWindow<PlainWindow>();
  finger.Press(1, ScreenCentre());
  // The press has to go through a frame before the UI can report it as blocking.
  Frame();
  EXPECT_TRUE(engine::ui::UiSystem::Of(world).IsBlockingDrag(0));
}

TEST_F(WindowTest, AnchorToPointPlacesTheWindowOverTheWorldPointTheMainCameraSees) {
  world.Create("MainCamera").AddComponent<engine::Camera>();  // at the origin, looking along +z
  auto& window = builder().CreateWindow<PlainWindow>();
  const float halfHeight = std::tan(30 * engine::Mathf::Deg2Rad) * 10;  // metres seen above the centre at 10 m
  // The point is about 2.89 m up, half of the 5.77 m seen above the centre, so it lands halfway up
  // the upper 960 canvas units.
  window.AnchorToPoint({0, halfHeight / 2, 10});
  const auto placed = window.GetComponent<engine::ui::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(placed.x, 0, 1e-3);
  EXPECT_NEAR(placed.y, 1920 / 4.0, 1e-2);  // a quarter of the canvas height above its centre
}

}  // namespace
}  // namespace ui
