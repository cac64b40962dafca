/*
 * Checks that a click on a button carrying an opener component creates a window. MakeOpener builds
 * the button and runs one frame so that the opener is listening before the first Tap. The tests
 * then count the windows found in the world, or read the options that the window received.
 */
#include "tests/ui/ui_fixture.h"
#include "ui/window_opener.h"

namespace ui {
namespace {

using testing_support::PlainWindow;
using testing_support::ScoreOptions;
using testing_support::ScoreWindow;

class ScoreOpener : public WindowOpener<ScoreWindow> {
 public:
  std::shared_ptr<IWindowOptions> Options() const override {
    auto options = std::make_shared<ScoreOptions>();
    options->score = 3;
    return options;
  }
};

class WindowOpenerTest : public testing_support::UiFrameworkTest {
 protected:
  // A button 400 units above the screen's centre, clear of the windows' panels.
  template <class Opener>
  void MakeOpener() {
    auto& object = world.Create("Open", root->windowsParent());
    object.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({0, 400});
    object.AddComponent<engine::ui::Image>();
    object.AddComponent<engine::ui::Button>();
    object.AddComponent<Opener>();
    Frame();  // it starts: injected, listening
  }
  // Uses the same offset of 400 as MakeOpener; if the two differ, the taps miss the button.
  engine::Vector2 ButtonPlace() { return ScreenCentre() + engine::Vector2{0, 400}; }
};

TEST_F(WindowOpenerTest, EveryClickOpensANewWindow) {
  MakeOpener<WindowOpener<PlainWindow>>();
  Tap(ButtonPlace());
  Tap(ButtonPlace());
  EXPECT_EQ(world.FindObjectsOfType<PlainWindow>().size(), 2u);
}

TEST_F(WindowOpenerTest, AnOpenerWithOptionsOpensTheWindowWithThem) {
  MakeOpener<ScoreOpener>();
  Tap(ButtonPlace());
  const auto windows = world.FindObjectsOfType<ScoreWindow>();
  ASSERT_EQ(windows.size(), 1u);
  // Exactly one entry: the options reached the window once, with the score set in Options.
  EXPECT_EQ(windows[0]->prepared, std::vector<int>{3});
}

}  // namespace
}  // namespace ui
