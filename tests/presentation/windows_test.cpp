/*
 * Opens the home, game and level-end windows in a test world, drives them with taps, direct calls
 * and dispatched signals, and checks what follows. The fixture's journal lists signals and window
 * events in the order they happened, so one comparison covers both what occurred and in which
 * order. Tests that tap first run 30 frames to let the window open. Several tests destroy the
 * window, either from inside the signal it raises or before a signal it listened to, and check
 * that nothing touches it afterwards.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "presentation/game_window.h"
#include "presentation/home_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "tests/presentation/window_fixture.h"

namespace presentation {
namespace {

using ::testing::ElementsAre;

class WindowsTest : public testing_support::WindowTest {
 protected:
  // Compares addresses, so it asks about this very window and not about another of the same type.
  // A window that is fading out has already left the builder's list and counts as not open.
  bool IsOpen(const ui::Window<>& window) {
    for (const auto& open : builder().CurrentWindows())
      if (open.Get() == &window) return true;
    return false;
  }
};

TEST_F(WindowsTest, PlayTappedTwiceStartsTheLevelOnceAndClosesTheHomeWindow) {
  auto& home = Open<HomeWindow>();
  Frame(30);  // open
  auto* play = home.gameObject().GetComponentInChildren<engine::ui::Button>();
  ASSERT_NE(play, nullptr);
  // ElementsAre matches the whole journal, so whatever opening wrote has to go first.
  journal.clear();
  Tap(*play);
  EXPECT_FALSE(IsOpen(home));
  Tap(*play);  // during the fade-out
  home.Play();  // and from code
  Frame(30);
  EXPECT_THAT(journal, ElementsAre("LevelStarted", "WindowClosing HomeWindow", "WindowClosed HomeWindow"));
  Frame();
  EXPECT_EQ(world.FindObjectOfType<HomeWindow>(), nullptr);  // gone at the end of its last frame
}

// The home window's toggles switch the player's settings (each shows "on" while its setting is
// off), and its counter shows the player's coins.
TEST_F(WindowsTest, TheHomeWindowsTogglesSwitchThePlayersSettingsAndItShowsTheCoins) {
  auto& home = Open<HomeWindow>();
  Frame(30);
  struct Case {
    const char* toggle;
    // A pointer to member lets one loop read a different flag of the same settings object in each
    // row.
    bool testing_support::SettingSwitches::*setting;
  };
  for (const Case& c : {Case{"Music", &testing_support::SettingSwitches::music},
                        Case{"Sound", &testing_support::SettingSwitches::sound},
                        Case{"Vibration", &testing_support::SettingSwitches::vibration}}) {
    SCOPED_TRACE(c.toggle);
    // Stays null when no toggle has the name, and the assertion below then stops the test before
    // the pointer is used.
    engine::ui::Toggle* toggle = nullptr;
    for (auto* found : home.gameObject().GetComponentsInChildren<engine::ui::Toggle>())
      if (found->gameObject().name() == c.toggle) toggle = found;
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    Tap(toggle->gameObject());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE((*settings).*c.setting);
    Tap(toggle->gameObject());
    // The second tap must bring the setting back, which shows that the toggle follows its state
    // both ways.
    EXPECT_TRUE((*settings).*c.setting);
  }
  bool counted = false;
  for (auto* label : home.gameObject().GetComponentsInChildren<engine::ui::Text>())
    if (label->gameObject().name() == "Counter") counted = label->text() == "120";
  EXPECT_TRUE(counted);
  EXPECT_EQ(Count("LevelStarted"), 0);  // no toggle starts the race
}

TEST_F(WindowsTest, AHomeWindowDestroyedByTheLevelStartIsLeftAlone) {
  auto& home = Open<HomeWindow>();
  Frame(30);
  // The Ref turns false once its object is destroyed, while the plain reference `home` can't tell
  // and must not be used after the tap.
  const engine::Ref<HomeWindow> made(home);
  // The handler runs inside the dispatch, so the window is already gone when control returns to
  // the code that raised the signal.
  connections.push_back(context.injectionBinder().GetInstance<levels::LevelStarted>()->Connect(
      [&] { world.DestroyImmediate(home.gameObject()); }));
  Tap(*home.gameObject().GetComponentInChildren<engine::ui::Button>());
  Frame();
  EXPECT_FALSE(made);
  EXPECT_EQ(Count("LevelStarted"), 1);
  EXPECT_EQ(Count("WindowClosing HomeWindow"), 0);
}

// One row of the level-end tests. `window` both picks the type to open and gives the name expected
// in the journal; `signal` is likewise both a journal entry and the choice of signal to connect
// to.
struct EndCase {
  const char* name;
  const char* window;
  const char* signal;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LevelEndWindowsTest : public WindowsTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Returns the shared base, so one test body drives both windows. Any name other than
  // "LevelCompletedWindow" opens the failed window.
  LevelEndWindow& OpenIt() {
    if (std::string(GetParam().window) == "LevelCompletedWindow") return Open<LevelCompletedWindow>();
    return Open<LevelFailedWindow>();
  }
};

// The level flow goes on from the signal, while the window is still fading out.
TEST_P(LevelEndWindowsTest, ContinueRaisesTheSignalOnceAsTheCloseBeginsBeforeTheFadeOut) {
  LevelEndWindow& window = OpenIt();
  const std::string name = GetParam().window;
  Frame(30);
  ASSERT_TRUE(window.continueButton);
  journal.clear();
  Tap(*window.continueButton);
  EXPECT_FALSE(window.continueButton->IsInteractable());
  // No frame has run since the tap, so the signal and the start of the close both belong to the
  // tap itself, in that order.
  EXPECT_THAT(journal, ElementsAre(GetParam().signal, "WindowClosing " + name));
  Tap(*window.continueButton);  // fading out: the button no longer takes it
  window.Continue();             // and a second continue from code only closes a closing window
  Frame(30);
  EXPECT_THAT(journal, ElementsAre(GetParam().signal, "WindowClosing " + name, "WindowClosed " + name));
}

// The level flow may tear the window down from inside its own signal (a scene change, say).
TEST_P(LevelEndWindowsTest, AWindowDestroyedByItsOwnSignalIsLeftAlone) {
  LevelEndWindow& window = OpenIt();
  Frame(30);
  const engine::Ref<LevelEndWindow> made(window);
  auto& binder = context.injectionBinder();
  const auto destroy = [&] { world.DestroyImmediate(window.gameObject()); };
  // The two signals are separate types, so each branch has to make its own Connect call.
  connections.push_back(std::string(GetParam().signal) == "LevelCompleted"
                            ? binder.GetInstance<levels::LevelCompleted>()->Connect(destroy)
                            : binder.GetInstance<levels::LevelFailed>()->Connect(destroy));
  Tap(*window.continueButton);
  Frame(30);
  EXPECT_FALSE(made);
  EXPECT_EQ(Count(GetParam().signal), 1);
  EXPECT_TRUE(builder().CurrentWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelEndWindowsTest,
                         ::testing::Values(EndCase{"Completed", "LevelCompletedWindow", "LevelCompleted"},
                                           EndCase{"Failed", "LevelFailedWindow", "LevelFailed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, TheGameWindowRewritesTheLevelNumberAtEveryLevelStart) {
  levelNumbers->number = 3;
  auto& window = Open<GameWindow>();
  Frame();
  ASSERT_TRUE(window.levelNumber);
  EXPECT_EQ(window.levelNumber->text(), "3");
  // The repeated 4 stands for a start at an unchanged number; 12 checks more than one digit.
  for (const int next : {4, 4, 12}) {
    levelNumbers->number = next;
    Dispatch<levels::LevelStarted>();
    EXPECT_EQ(window.levelNumber->text(), std::to_string(next));
  }
}

TEST_F(WindowsTest, AGameWindowGoneNoLongerHearsTheLevelStart) {
  auto& window = Open<GameWindow>();
  Frame();
  window.Close();
  Frame(2);
  // An assertion, because the dispatch below would prove nothing if the window were still there.
  ASSERT_EQ(world.FindObjectOfType<GameWindow>(), nullptr);
  Dispatch<levels::LevelStarted>();  // would write into a freed label
  EXPECT_EQ(Count("LevelStarted"), 1);
}

}  // namespace
}  // namespace presentation
