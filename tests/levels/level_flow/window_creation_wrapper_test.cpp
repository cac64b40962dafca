/*
 * Tests a command that opens a window of a given class unless one is already open, and then lets
 * its list go on. Each signal starts a list made of the wrapper and a counting command, so the
 * counter tells whether the list got past the wrapper. The open windows are read from the window
 * builder, and the openings from the journal that comes with the window fixture.
 */
#include "levels/level_flow/window_creation_wrapper.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/di/command.h"
#include "core/di/signal.h"
#include "engine/log/capture.h"
#include "presentation/game_window.h"
#include "presentation/level_completed_window.h"
#include "tests/presentation/window_fixture.h"
#include "ui/ui_root.h"

namespace levels {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each signal is a type of its own, since the command binder finds a list by the signal's type.
struct OpenGameWindow : di::Signal<> {};
struct OpenCompletedWindow : di::Signal<> {};

struct Steps {
  int after = 0;
};

// The command after the wrapper in its list: it counts whether the list went on.
struct AfterCommand : di::Command {
  di::Inject<Steps> steps{this};
  void Execute() override { ++steps->after; }
};

// The wrappers in lists of their own, over the game scene's UI canvas.
class WindowCreationWrapperTest : public presentation::testing_support::WindowTest {
 protected:
  WindowCreationWrapperTest() {
    context.injectionBinder().Bind<Steps>().ToValue(steps);
    context.commandBinder()
        .Bind<OpenGameWindow>()
        .To<WindowCreationWrapper<presentation::GameWindow>>()
        .To<AfterCommand>()
        .InSequence();
    context.commandBinder()
        .Bind<OpenCompletedWindow>()
        .To<WindowCreationWrapper<presentation::LevelCompletedWindow>>()
        .To<AfterCommand>()
        .InSequence();
  }

  // Names come in the order of the builder's list, which lets the tests compare them with
  // ElementsAre.
  std::vector<std::string> Open() {
    std::vector<std::string> names;
    for (const auto& window : builder().CurrentWindows()) names.push_back(window->DisplayName());
    return names;
  }

  std::shared_ptr<Steps> steps = std::make_shared<Steps>();
  engine::ScopedLogCapture log;
};

TEST_F(WindowCreationWrapperTest, AWindowOfItsClassAlreadyOpenIsKeptAndTheListGoesOn) {
  Dispatch<OpenGameWindow>();
  Frame();
  Dispatch<OpenGameWindow>();
  EXPECT_THAT(Open(), ElementsAre("GameWindow"));
  // The second dispatch opened nothing, yet its list went on: a window that is already there
  // counts as success.
  EXPECT_EQ(steps->after, 2);
}

TEST_F(WindowCreationWrapperTest, AWindowOfAnotherClassDoesNotCount) {
  Dispatch<OpenGameWindow>();
  Dispatch<OpenCompletedWindow>();
  Dispatch<OpenCompletedWindow>();
  EXPECT_THAT(Open(), ElementsAre("GameWindow", "LevelCompletedWindow"));
  // Three dispatches gave three steps but two windows. GameWindow did not stop the first
  // LevelCompletedWindow, which then stopped the second.
  EXPECT_EQ(steps->after, 3);
}

// A window leaves the builder's list as its close begins, so a new one opens during its fade-out.
TEST_F(WindowCreationWrapperTest, AClosingWindowIsNoLongerOpen) {
  Dispatch<OpenCompletedWindow>();
  Frame(30);
  builder().CurrentWindows().front()->Close();
  Dispatch<OpenCompletedWindow>();
  EXPECT_THAT(Open(), ElementsAre("LevelCompletedWindow"));
  EXPECT_EQ(journal.back(), "WindowOpening LevelCompletedWindow");
  // One open name alone could still be the first window, so the two openings prove that a second
  // one was made.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "WindowOpening LevelCompletedWindow"), 2);
}

TEST_F(WindowCreationWrapperTest, WithoutAUiRootTheListStopsAtTheWrapper) {
  // DestroyImmediate takes effect at once, so the dispatch on the next line already finds no root.
  world.DestroyImmediate(world.FindObjectOfType<ui::UiRoot>()->gameObject());
  Dispatch<OpenGameWindow>();
  EXPECT_EQ(steps->after, 0);
  EXPECT_TRUE(Open().empty());
  // The wrapper's exception does not come out of Dispatch; it ends up in the log, so the test
  // looks for it there.
  const auto failures = log->Texts(engine::LogLevel::Exception);
  // ASSERT ends the test here if nothing was logged, since failures[0] must not be read from an
  // empty vector.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("Can not find UiRoot of type Local"));
}

}  // namespace
}  // namespace levels
