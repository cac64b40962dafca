#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "configs/configs_module_installer.h"
#include "configs/remote_config_wait.h"
#include "content/scenes.h"
#include "core/async/async_tools.h"
#include "core/modules/app_root.h"
#include "core/services/core_installer.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "flow/flow_signals.h"
#include "flow/game_flow_installer.h"
#include "flow/scenes.h"
#include "flow/splash.h"
#include "levels/vorpelquist_installer.h"
#include "saves/saves_installer.h"
#include "saves/serialization.h"
#include "sdk/remote_config/remote_config_client.h"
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
  StartUpTest() {
    core::AppRoot::Inited = false;
    saves::Serialization::Load(resources);
  }
  ~StartUpTest() override {
    core::AsyncTools::Shutdown();
    core::AppRoot::Inited = false;
  }

  // Registers the scenes with the real modules (and `extra` after them) and notes each
  // GameSceneLoaded.
  void RegisterGame(std::vector<core::ModuleFactory> extra = {}) {
    core::AppSetup setup;
    setup.modules = {Make<core::CoreInstaller>(), Make<configs::ConfigsModuleInstaller>(),
                     Make<saves::SavesInstaller>(), Make<GameFlowInstaller>(), Make<levels::VorpelquistInstaller>()};
    setup.modules.insert(setup.modules.end(), extra.begin(), extra.end());
    setup.preferences = &preferences;
    setup.resources = &resources;
    setup.platform = &platform;
    setup.bindServices = [this](di::InjectionBinder& binder) {
      binder.Bind<sdk::RemoteConfigClient>().ToValue(remoteConfig);
      binder.Bind<configs::RemoteConfigWait>().ToValue(remoteWait);
    };
    setup.afterBinding = [this](core::AppContext& context) {
      context.injectionBinder().GetInstance<GameSceneLoaded>()->AddOnce([this] {
        const auto* active = world.scenes().activeScene();
        announcements.push_back(active ? active->name() : "");
      });
    };
    content::RegisterScenes(world.scenes(), std::move(setup));
  }

  // Loads the first scene as the executable does, starting the main-loop tools once it is in.
  void LoadFirst(const char* scene) {
    world.scenes()
        .LoadSceneAsync(scene, engine::LoadSceneMode::Single)
        ->OnCompleted([this] { core::AsyncTools::Initialize(world, pool); });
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
  engine::Resources resources{std::filesystem::path(VQ_SOURCE_ROOT) / "resources"};
  engine::Platform platform{folder / ""};
  engine::ManualClock clock;
  engine::World world{clock};
  engine::ThreadPool pool{1};
  engine::RealClock wallClock;
  // No URL: the remote fetch fails at once and the game runs on its local texts.
  sdk::RemoteConfigClient remoteConfig{{"", folder / "remote_config_cache.json"}, pool, wallClock};
  configs::RemoteConfigWait remoteWait{&wallClock};
  Names announcements;  // the active scene at each GameSceneLoaded
  std::string activeWhenRemoved;
};

TEST_F(StartUpTest, FromTheSplashSceneToTheRunningGameScene) {
  engine::ScopedLogCapture capture;
  RegisterGame();
  LoadFirst(Scenes::Splash);
  ASSERT_TRUE(FramesUntilTheSplashIsRemoved());
  EXPECT_EQ(announcements, Names{Scenes::Game});
  EXPECT_EQ(activeWhenRemoved, Scenes::Game);
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
  EXPECT_EQ(ActiveScene(), Scenes::Game);
  EXPECT_TRUE(core::AppRoot::Inited);
  EXPECT_TRUE(capture->Texts(engine::LogLevel::Warning).empty());
  // Only the remote configuration, which has no URL here, reports a failure.
  EXPECT_EQ(capture->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Remote config loading error: canceled = False, faulted = True, timedOut = False",
                                      "Firebase remote configs error code 1. See next error for exception details."}));
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception),
            std::vector<std::string>{"No URL is configured for the remote configuration service"});
}

TEST_F(StartUpTest, OpeningTheGameSceneFirstRestartsFromTheSplash) {
  engine::ScopedLogCapture capture;
  RegisterGame();
  LoadFirst(Scenes::Game);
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
  LoadFirst(Scenes::Splash);
  EXPECT_FALSE(FramesUntilTheSplashIsRemoved(120));
  EXPECT_EQ(LoadedScenes(), Names{Scenes::Loader});
  EXPECT_TRUE(announcements.empty());
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception).back(), "the broken module could not start");
  const auto* splash = world.FindObjectOfType<SimpleSplash>(true);
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->gameObject().activeSelf());
}

}  // namespace
}  // namespace flow
