#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "core/modules/app_root.h"
#include "core/services/core_installer.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "flow/flow_signals.h"
#include "flow/game_flow_installer.h"
#include "flow/scenes.h"
#include "flow/splash.h"
#include "levels/vorpelquist_installer.h"
#include "tests/engine/platform/temp_folder.h"

namespace flow {
namespace {

using Names = std::vector<std::string>;

template <class Installer>
core::ModuleFactory Make() {
  return [] { return std::make_unique<Installer>(); };
}

// A module whose start-up routine fails when the start sequence reaches the modules' start.
class FailingStartInstaller : public core::ModuleInstaller {
 public:
  struct Initializer : core::IModuleInitializer {
    void Prepare() override { throw std::runtime_error("the broken module could not start"); }
  };
  std::string Name() const override { return "Test.Broken"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override { return std::make_shared<Initializer>(); }
};

// The game's own scenes and modules on a manual clock, with preferences and resources in a
// fresh folder, started the way the executable starts them.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() { core::AppRoot::Inited = false; }
  ~StartUpTest() override { core::AppRoot::Inited = false; }

  // Registers the scenes with the real modules (and `extra` after them) and notes each
  // GameSceneLoaded.
  void RegisterGame(std::vector<core::ModuleFactory> extra = {}) {
    core::AppSetup setup;
    setup.modules = {Make<core::CoreInstaller>(), Make<GameFlowInstaller>(), Make<levels::VorpelquistInstaller>()};
    setup.modules.insert(setup.modules.end(), extra.begin(), extra.end());
    setup.preferences = &preferences;
    setup.resources = &resources;
    setup.afterBinding = [this](core::AppContext& context) {
      context.injectionBinder().GetInstance<GameSceneLoaded>()->AddOnce([this] {
        const auto* active = world.scenes().activeScene();
        announcements.push_back(active ? active->name() : "");
      });
    };
    content::RegisterScenes(world.scenes(), std::move(setup));
  }

  // Runs frames until the splash has been taken away, at most `limit`; whether it was.
  bool FramesUntilTheSplashIsRemoved(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      world.loop().Tick();
      const auto* splash = world.FindObjectOfType<SimpleSplash>(true);
      if (splash && !splash->gameObject().activeSelf()) {
        activeWhenRemoved = ActiveScene();
        return true;
      }
    }
    return false;
  }

  std::string ActiveScene() {
    const auto* active = world.scenes().activeScene();
    return active ? active->name() : "";
  }
  Names LoadedScenes() {
    Names names;
    for (int i = 0; i < world.scenes().sceneCount(); ++i) names.push_back(world.scenes().GetSceneAt(i).name());
    return names;
  }

  engine::testing::TempFolder folder;
  engine::Preferences preferences{folder / engine::Preferences::kDefaultFileName};
  engine::Resources resources{folder.Path()};
  engine::ManualClock clock;
  engine::World world{clock};
  Names announcements;  // the active scene at each GameSceneLoaded
  std::string activeWhenRemoved;
};

TEST_F(StartUpTest, FromTheSplashSceneToTheRunningGameScene) {
  engine::ScopedLogCapture capture;
  RegisterGame();
  world.scenes().LoadSceneAsync(Scenes::Splash, engine::LoadSceneMode::Single);
  ASSERT_TRUE(FramesUntilTheSplashIsRemoved());
  EXPECT_EQ(announcements, Names{Scenes::Game});
  EXPECT_EQ(activeWhenRemoved, Scenes::Game);
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
  EXPECT_EQ(ActiveScene(), Scenes::Game);
  EXPECT_TRUE(core::AppRoot::Inited);
  EXPECT_TRUE(capture->Texts(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(capture->Texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(capture->Texts(engine::LogLevel::Exception).empty());
}

TEST_F(StartUpTest, OpeningTheGameSceneFirstRestartsFromTheSplash) {
  engine::ScopedLogCapture capture;
  RegisterGame();
  world.scenes().LoadSceneAsync(Scenes::Game, engine::LoadSceneMode::Single);
  ASSERT_TRUE(FramesUntilTheSplashIsRemoved());
  EXPECT_EQ(capture->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"AppRoot has not initialized yet, loading Splash"});
  EXPECT_EQ(announcements, Names{Scenes::Game});
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
  EXPECT_EQ(ActiveScene(), Scenes::Game);
}

TEST_F(StartUpTest, AModuleThatFailsToStartStopsTheSequenceBeforeTheGameScene) {
  engine::ScopedLogCapture capture;
  RegisterGame({Make<FailingStartInstaller>()});
  world.scenes().LoadSceneAsync(Scenes::Splash, engine::LoadSceneMode::Single);
  EXPECT_FALSE(FramesUntilTheSplashIsRemoved(120));
  EXPECT_EQ(LoadedScenes(), Names{Scenes::Loader});
  EXPECT_TRUE(announcements.empty());
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception), std::vector<std::string>{"the broken module could not start"});
  const auto* splash = world.FindObjectOfType<SimpleSplash>(true);
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->gameObject().activeSelf());
}

}  // namespace
}  // namespace flow
