/*
 * Boots the whole game in a temporary folder and ticks it until the splash object has been
 * switched off, then compares the loaded scenes, the announcements and the captured log. The three
 * tests start from the splash, from the game scene, and with a module that throws on start. Each
 * creates its log capture before Start, so messages from the first moments are included. The
 * fixture also notes which scene was active when the splash went.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/modules/app_root.h"
#include "core/modules/module_installer.h"
#include "engine/log/capture.h"
#include "flow/scenes.h"
#include "flow/splash.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"

namespace flow {
namespace {

using Names = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Only the remote configuration, which has no URL here, reports a failure while the game starts.
const Texts kRemoteConfigErrors{"Remote config loading error: canceled = False, faulted = True, timedOut = False",
                                "Firebase remote configs error code 1. See next error for exception details."};

// A module whose start-up routine fails when the start sequence reaches the modules' start.
class FailingStartInstaller : public core::ModuleInstaller {
 public:
  struct Initializer : core::IModuleInitializer {
    // The text thrown here is what the last test looks for in the exception log.
    void Prepare() override { throw std::runtime_error("the broken module could not start"); }
  };
  std::string Name() const override { return "Test.Broken"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override { return std::make_shared<Initializer>(); }
};

class StartUpTest : public ::testing::Test {
 protected:
  // Runs frames until the splash has been taken away, at most `limit`; whether it was.
  bool FramesUntilTheSplashIsRemoved(int limit = 600) {
    return game.TickUntil(
        [this] {
          // The argument includes inactive objects. A removed splash is an inactive one, so
          // without it the lookup would find nothing and the wait would run to its limit.
          const auto* splash = game.world.FindObjectOfType<SimpleSplash>(true);
          // A splash that does not exist yet counts as not removed, so the wait cannot end before
          // the splash has been created.
          if (!splash || splash->gameObject().activeSelf()) return false;
          // Noted inside the condition, because the active scene could change between the removal
          // and the test's own checks.
          activeWhenRemoved = game.ActiveScene();
          return true;
        },
        limit);
  }

  engine::testing::TempFolder folder;
  // Declared after the folder whose path it takes, so it is built after the folder and destroyed
  // before it.
  testing_support::GameBoot game{folder.Path()};
  std::string activeWhenRemoved;
};

TEST_F(StartUpTest, FromTheSplashSceneToTheRunningGameScene) {
  engine::ScopedLogCapture capture;
  game.Start();
  ASSERT_TRUE(FramesUntilTheSplashIsRemoved());
  EXPECT_EQ(game.announcements, Names{Scenes::Game});
  EXPECT_EQ(activeWhenRemoved, Scenes::Game);
  EXPECT_EQ(game.LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
  EXPECT_EQ(game.ActiveScene(), Scenes::Game);
  EXPECT_TRUE(core::AppRoot::Inited);
  EXPECT_TRUE(capture->Texts(engine::LogLevel::Warning).empty());
  // The whole list is compared, so one further error of any kind fails the test.
  EXPECT_EQ(capture->Texts(engine::LogLevel::Error), kRemoteConfigErrors);
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception),
            std::vector<std::string>{"No URL is configured for the remote configuration service"});
}

TEST_F(StartUpTest, OpeningTheGameSceneFirstRestartsFromTheSplash) {
  engine::ScopedLogCapture capture;
  // The empty list adds no installers; the second argument names the scene that is opened first.
  game.Start({}, Scenes::Game);
  ASSERT_TRUE(FramesUntilTheSplashIsRemoved());
  EXPECT_EQ(capture->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"AppRoot has not initialized yet, loading Splash"});
  EXPECT_EQ(capture->Texts(engine::LogLevel::Error), kRemoteConfigErrors);  // no view went uninjected
  EXPECT_EQ(game.announcements, Names{Scenes::Game});
  EXPECT_EQ(game.LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
  EXPECT_EQ(game.ActiveScene(), Scenes::Game);
}

TEST_F(StartUpTest, AModuleThatFailsToStartStopsTheSequenceBeforeTheGameScene) {
  engine::ScopedLogCapture capture;
  game.Start({[] { return std::make_unique<FailingStartInstaller>(); }});
  // Here running out of frames is the expected result, so a limit below the default 600 keeps the
  // wait short.
  EXPECT_FALSE(FramesUntilTheSplashIsRemoved(120));
  EXPECT_EQ(game.LoadedScenes(), Names{Scenes::Loader});
  EXPECT_TRUE(game.announcements.empty());
  // Other exceptions may be logged earlier in the start, so only the last entry is compared.
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception).back(), "the broken module could not start");
  const auto* splash = game.world.FindObjectOfType<SimpleSplash>(true);
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->gameObject().activeSelf());
}

}  // namespace
}  // namespace flow
