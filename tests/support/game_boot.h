#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configs/fetching/remote_config_wait.h"
#include "core/modules/app_context.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/loop/inline_work_pump.h"
#include "engine/loop/thread_pool.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "sdk/analytics/analytics_clients.h"
#include "sdk/ads/simulated_mediation_client.h"
#include "sdk/haptics/haptics_client.h"
#include "sdk/http/http_client.h"
#include "sdk/remote_config/remote_config_client.h"

namespace testing_support {

// The game's own scenes and modules started the way the executable starts them, on a manual
// clock, with its data (preferences, save) in `dataFolder`: a second boot on the same folder is
// a restart. The remote configuration has no URL, so the game runs on its local texts, those of
// `resourcesFolder` (the shipped ones unless a test brings its own).
class GameBoot {
 public:
  static std::filesystem::path ShippedResources() { return std::filesystem::path(VQ_SOURCE_ROOT) / "resources"; }

  explicit GameBoot(const std::filesystem::path& dataFolder,
                    const std::filesystem::path& resourcesFolder = ShippedResources());
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // Registers the scenes with the game's modules and `extra` after them, and loads `firstScene`
  // as the executable loads its first one.
  void Start(std::vector<core::ModuleFactory> extra = {}, const char* firstScene = "Splash");
  // The modules of this build run (set it before Start).
  core::BuildType buildType = core::BuildType::Release;
  // Binds services of the test's own before the modules install (set it before Start).
  std::function<void(di::InjectionBinder&)> bindServices;
  // Runs once the modules are installed, before the start sequence (set it before Start).
  std::function<void(di::InjectionBinder&)> afterBinding;
  // Runs frames until `done` holds, at most `limit`; whether it came to hold.
  bool TickUntil(const std::function<bool()>& done, int limit = 600);
  bool TickUntilGameSceneLoaded(int limit = 600) {
    return TickUntil([this] { return !announcements.empty(); }, limit);
  }
  void Tick(int frames = 1);

  // The application's context and its bindings; only once the binding phase has run.
  core::AppContext& appContext() const;
  di::InjectionBinder& binder() const { return appContext().injectionBinder(); }
  // The analytics clients, bound under their interfaces; their queue files are in the data folder.
  sdk::AnalyticsClients& analytics() { return analyticsClients; }
  std::vector<std::string> LoadedScenes();
  std::string ActiveScene();

  engine::Preferences preferences;
  engine::Resources resources;
  engine::Platform platform;
  engine::ManualClock clock;
  engine::World world{clock};
  engine::TouchInput touchInput{world.loop(), platform};  // the screen, which tests may touch
  std::vector<std::string> announcements;  // the active scene at each GameSceneLoaded
  sdk::HapticsClient haptics;  // no device: tests read what it was asked

 private:
  engine::ThreadPool pool{1};
  engine::RealClock wallClock;
  engine::InlineWorkPump pump{world.loop(), pool, wallClock};
  std::unique_ptr<sdk::HttpClient> http;
  sdk::RemoteConfigClient remoteConfig;
  sdk::AnalyticsClients analyticsClients;
  configs::RemoteConfigWait remoteWait{&wallClock};
  sdk::SimulatedMediationClient mediation{sdk::LoadAdMediationSettings(resources), clock, pool, world};
  core::AppContext* context = nullptr;
};

}  // namespace testing_support
