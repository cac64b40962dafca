/*
 * Checks how the window builder creates, lists and closes windows, gives them backgrounds and
 * reports failures. Tests register templates in the fixture, ask the builder for a window, then
 * compare its list, the objects in the world and the order of recorded signals. Closing takes a
 * window off the list first, then plays any fade-out, and then sends the closed signal. Objects
 * are destroyed later than the call that closes them, so several tests run a frame before checking
 * that a Ref has emptied.
 */
#include <algorithm>
#include <stdexcept>

#include "tests/ui/ui_fixture.h"
#include "ui/slide_fader.h"
#include "ui/window_not_found_exception.h"

namespace ui {
namespace {

using testing_support::BackWindow;
using testing_support::MissingWindow;
using testing_support::PlainWindow;
using testing_support::PopWindow;
using testing_support::ScoreOptions;
using testing_support::ScoreWindow;
using testing_support::StaticWindow;
using testing_support::UiFrameworkTest;

// The template cache lives as long as the process: each of these is asked for by one test only,
// so its first load happens there even when the whole program runs in one process.
class CountedWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "CountedWindow";
};
class ShownBackWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "ShownBackWindow";
};
class SlidingWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "SlidingWindow";
};
class LateWindow : public Window<> {
 public:
  static constexpr std::string_view kName = "LateWindow";
};

// Counts whole-string matches, so the expected log text must be given in full.
long Count(const std::vector<std::string>& texts, const std::string& text) {
  return std::count(texts.begin(), texts.end(), text);
}

using UiBuilderTest = UiFrameworkTest;

TEST_F(UiBuilderTest, TheInstallerBindsTheSignalsAndTheBuilderAsSingleInstances) {
  UiInstaller module;
  EXPECT_EQ(module.Name(), "Quillaran.Ui");
  EXPECT_EQ(module.Priority(), core::Priority::Simple);
  EXPECT_EQ(module.SupportedBuildType(), core::BuildType::Any);
  auto& binder = context.injectionBinder();
  // builder() and signal() each ask the binder as well, so equal addresses mean that two separate
  // lookups gave one instance.
  EXPECT_EQ(&builder(), binder.GetInstance<UiBuilder>().get());
  EXPECT_EQ(&signal<WindowOpening>(), binder.GetInstance<WindowOpening>().get());
  EXPECT_EQ(&signal<WindowOpened>(), binder.GetInstance<WindowOpened>().get());
  EXPECT_EQ(&signal<WindowClosing>(), binder.GetInstance<WindowClosing>().get());
  EXPECT_EQ(&signal<WindowClosed>(), binder.GetInstance<WindowClosed>().get());
}

TEST_F(UiBuilderTest, TwoRequestsLoadTheTemplateOnceAndMakeTwoWindows) {
  Register<CountedWindow>();
  auto& first = builder().CreateWindow<CountedWindow>();
  auto& second = builder().CreateWindow<CountedWindow>();
  EXPECT_NE(&first, &second);
  // The log line is written once per load, so a count of 1 for two windows shows that the second
  // came from the cache.
  EXPECT_EQ(Count(log->Texts(engine::LogLevel::Info), "loading UI/CountedWindow"), 1);
  EXPECT_EQ(builder().CurrentWindows().size(), 2u);
}

TEST_F(UiBuilderTest, AWindowIsInjectedShowingAndListedWhenItComesBack) {
  auto& window = builder().CreateWindow<PlainWindow>();
  EXPECT_TRUE(window.injected());
  // Both signals have been sent by the time CreateWindow returns; no frame is run here.
  EXPECT_EQ(events, (std::vector<std::string>{"opening PlainWindow", "opened PlainWindow"}));
  EXPECT_FALSE(window.IsHidden);
  EXPECT_EQ(window.openedCalls, 1);
  ASSERT_EQ(builder().CurrentWindows().size(), 1u);
  EXPECT_EQ(builder().CurrentWindows()[0].Get(), &window);
  EXPECT_TRUE(builder().IsAnyWindowsOpened());
}

TEST_F(UiBuilderTest, PopUpsGoUnderThePopUpParentAndOtherWindowsUnderTheWindowsParent) {
  auto& window = builder().CreateWindow<PlainWindow>();
  auto& popUp = builder().CreateWindow<PopWindow>();
  EXPECT_EQ(window.transform().parent(), root->windowsParent());
  EXPECT_EQ(popUp.transform().parent(), root->popUpsParent());
}

TEST_F(UiBuilderTest, ABackgroundIsMadeOnlyWhenAskedForOrSetOnTheWindow) {
  builder().CreateWindow<PlainWindow>();
  EXPECT_TRUE(Backgrounds().empty());

  // The last argument asks for a background. Without it, as in the call above, PlainWindow gets
  // none.
  auto& asked = builder().CreateWindow<PlainWindow>(UiRootType::Local, nullptr, true);
  ASSERT_EQ(Backgrounds().size(), 1u);
  auto& background = *Backgrounds()[0];
  EXPECT_EQ(background.transform().parent(), asked.transform().parent());
  // The background is the sibling directly before its window, so it is drawn behind that window
  // and in front of earlier ones.
  EXPECT_EQ(background.transform().GetSiblingIndex() + 1, asked.transform().GetSiblingIndex());
  EXPECT_FALSE(background.ClickAction());  // PlainWindow does not close on a background click
  EXPECT_EQ(background.image()->color().a, 1);
}

TEST_F(UiBuilderTest, ShowBackSetOnTheTemplateGivesABackground) {
  // The flag is set while the template is built, so the plain CreateWindow below gives a
  // background without asking for one.
  Register<ShownBackWindow>([](engine::GameObject&, ShownBackWindow& window) { window.SetShowBackground(true); });
  builder().CreateWindow<ShownBackWindow>();
  EXPECT_EQ(Backgrounds().size(), 1u);
}

TEST_F(UiBuilderTest, ABackgroundClickClosesItsWindowAndTheBackgroundGoesWithTheClose) {
  auto& window = builder().CreateWindow<BackWindow>(UiRootType::Local, nullptr, true);
  ASSERT_EQ(Backgrounds().size(), 1u);
  auto& background = *Backgrounds()[0];
  EXPECT_EQ(background.image()->color().a, 0);  // transparent, yet it catches the tap
  // Refs are taken before the tap, because `window` and `background` dangle once the close has
  // destroyed their objects.
  const engine::Ref<UiBackground> back(background);
  const engine::Ref<BackWindow> made(window);

  Tap(ScreenCentre() + engine::Vector2{400, 800});  // outside the window's panel: the background
  EXPECT_FALSE(back);
  EXPECT_FALSE(made);
  EXPECT_EQ(events, (std::vector<std::string>{"opening BackWindow", "opened BackWindow", "closing BackWindow",
                                              "closed BackWindow"}));
  EXPECT_FALSE(builder().IsAnyWindowsOpened());
}

TEST_F(UiBuilderTest, ASecondBackgroundClickDoesNothing) {
  auto& window = builder().CreateWindow<BackWindow>(UiRootType::Local, nullptr, true);
  auto& background = *Backgrounds()[0];
  int runs = 0;
  // Replaces the action that would close the window, so the presses can be counted while window
  // and background stay alive. The count stops at 1 and the window is not closing.
  background.SetClickAction([&] { ++runs; });
  background.button()->Press();
  background.button()->Press();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(window.IsClosing());
}

// StaticWindow also says that it closes on a background click, so this shows that being static
// wins over that setting. A direct Close() is ignored too.
TEST_F(UiBuilderTest, AStaticWindowIgnoresCloseAndItsBackgroundsClick) {
  auto& window = builder().CreateWindow<StaticWindow>(UiRootType::Local, nullptr, true);
  Backgrounds()[0]->button()->Press();
  window.Close();
  // Gives a delayed close a few frames to show itself before the checks.
  Frame(3);
  EXPECT_FALSE(window.IsClosing());
  EXPECT_EQ(events, (std::vector<std::string>{"opening StaticWindow", "opened StaticWindow"}));
  EXPECT_EQ(builder().CurrentWindows().size(), 1u);
  EXPECT_EQ(Backgrounds().size(), 1u);
}

TEST_F(UiBuilderTest, CurrentWindowsIsACopySoClosingWhileWalkingItIsSafe) {
  for (int i = 0; i < 3; ++i) builder().CreateWindow<PlainWindow>();
  // Each Close() takes its window off the builder's own list at once, which would upset a loop
  // walking that list directly.
  const auto windows = builder().CurrentWindows();
  for (const auto& window : windows) {
    // Closing one window must leave the later ones alive, so each Ref is checked before its turn.
    ASSERT_TRUE(window);
    window->Close();
  }
  EXPECT_TRUE(builder().CurrentWindows().empty());
  EXPECT_FALSE(builder().IsAnyWindowsOpened());
  // The windows leave the list during Close(), but their objects go with the next frame.
  Frame();
  for (const auto& window : windows) EXPECT_FALSE(window);
}

TEST_F(UiBuilderTest, AWindowLeavesTheListAtTheStartOfItsCloseBeforeItsFadeOut) {
  // The fader gives the close a visible length. Without it, nothing would separate the closing
  // signal from the closed one.
  Register<SlidingWindow>([](engine::GameObject& root, SlidingWindow&) { root.AddComponent<BottomUpFader>().delta = 100; });
  auto& window = builder().CreateWindow<SlidingWindow>();
  // Lets the fade-in end first, so that the close starts from a window at rest.
  Advance(1);
  window.Close();
  EXPECT_TRUE(builder().CurrentWindows().empty());
  EXPECT_EQ(events.back(), "closing SlidingWindow");
  Advance(1);
  EXPECT_EQ(events.back(), "closed SlidingWindow");
}

TEST_F(UiBuilderTest, ADestroyedWindowDropsOutOfTheList) {
  auto& window = builder().CreateWindow<PlainWindow>();
  // Destroys the object directly, without Close(), so the list must notice dead windows by itself.
  world.Destroy(window.gameObject());
  Frame();
  EXPECT_TRUE(builder().CurrentWindows().empty());
  EXPECT_FALSE(builder().IsAnyWindowsOpened());
}

TEST_F(UiBuilderTest, TypedOptionsReachPrepareAfterTheShow) {
  auto options = std::make_shared<ScoreOptions>();
  options->score = 7;
  auto& window = builder().CreateWindowWithOptions<ScoreWindow>(options);
  // A single 7 means that Prepare ran once and that the typed options were already in place when
  // it did.
  EXPECT_EQ(window.prepared, std::vector<int>{7});
  // Compares the pointers: the window holds the very object the caller passed, not a copy.
  EXPECT_EQ(window.Options(), options);
  EXPECT_EQ(events.front(), "opening ScoreWindow");
}

TEST_F(UiBuilderTest, FailuresNameWhatIsMissingAndMakeNothing) {
  const int before = world.objectCount();
  try {
    // PlainWindow has a template, so the root is what fails here: the fixture makes a Local one
    // only.
    builder().CreateWindow<PlainWindow>(UiRootType::Global);
    // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW so that
    // the message can be checked as well.
    FAIL() << "no Global root";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Can not find UiRoot of type Global");
  }
  try {
    builder().CreateWindow<MissingWindow>();
    FAIL() << "no template";
  } catch (const WindowNotFoundException& error) {
    EXPECT_STREQ(error.what(), "Can't find window prefab for: MissingWindow");
  }
  // The same object count as before shows that neither failure left a half-built window behind.
  EXPECT_EQ(world.objectCount(), before);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(builder().CurrentWindows().empty());
}

TEST_F(UiBuilderTest, AMissingTemplateIsLookedForAgainOnTheNextRequest) {
  // A failed lookup must not be remembered: once the template is registered, the same request
  // succeeds. The log therefore holds two load lines, one per attempt.
  EXPECT_THROW(builder().CreateWindow<LateWindow>(), WindowNotFoundException);
  Register<LateWindow>();
  EXPECT_NO_THROW(builder().CreateWindow<LateWindow>());
  EXPECT_EQ(Count(log->Texts(engine::LogLevel::Info), "loading UI/LateWindow"), 2);
}

// One way of passing options that a window must refuse. `what` also becomes the test's name
// suffix, so it has to be unique and made of letters, digits or underscores.
struct WrongShow {
  const char* what;
  std::function<void(UiBuilder&)> create;
  const char* error;
};

class UiBuilderRefusedOptionsTest : public UiFrameworkTest, public ::testing::WithParamInterface<WrongShow> {};

TEST_P(UiBuilderRefusedOptionsTest, RefusedOptionsAreLoggedAndTheWindowIsListedButNotShown) {
  GetParam().create(builder());
  EXPECT_EQ(log->Texts(engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
  // No opening signal was sent, although the window exists and stays on the builder's list.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(builder().CurrentWindows().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiBuilderRefusedOptionsTest,
    ::testing::Values(
        WrongShow{"UntypedWindow",
                  [](UiBuilder& builder) { builder.CreateWindowWithOptions<PlainWindow>(std::make_shared<ScoreOptions>()); },
                  "Window PlainWindow can not parse any options, use Window<T> instead"},
        WrongShow{"WrongType",
                  [](UiBuilder& builder) {
                    // ScoreWindow does take options, but of another type; the case above passes
                    // options to a window that takes none.
                    builder.CreateWindowWithOptions<ScoreWindow>(std::make_shared<testing_support::OtherOptions>());
                  },
                  "Error while opening window ScoreWindow: options must have type ScoreOptions but have OtherOptions"}),
    [](const ::testing::TestParamInfo<WrongShow>& info) { return info.param.what; });

}  // namespace
}  // namespace ui
