/*
 * Boots the game inside a test: the constructor builds the platform, network and analytics
 * services, and Start hands them to the application through a setup whose callbacks run while it
 * binds its modules. Start runs no frames itself, so a test carries on with Tick or TickUntil. The
 * afterBinding callback stores the context that appContext() gives out. The destructor winds down
 * background work before it cuts AsyncTools off from the world.
 */
#include "tests/support/game_boot.h"

#include <stdexcept>

#include "app/module_list.h"
#include "content/scenes.h"
#include "core/async/async_tools.h"
#include "core/modules/app_root.h"
#include "engine/ui/ui_system.h"
#include "flow/flow_signals.h"
#include "saves/model/serialization.h"
#include "sdk/http/make_http_client.h"

namespace testing_support {

GameBoot::GameBoot(const std::filesystem::path& dataFolder, const std::filesystem::path& resourcesFolder)
    : preferences(dataFolder / engine::Preferences::kDefaultFileName),
      resources(resourcesFolder),
      platform(dataFolder),
      http(sdk::MakeHttpClient(pool, world.loop().mainThreadQueue())),
      remoteConfig({"", dataFolder / "remote_config_cache.json"}, *http, pool, wallClock),
      analyticsClients(resources, dataFolder, {*http, pool, world.loop().mainThreadQueue(), clock}) {
  // The flag is static, so a value left by an earlier boot in the same process would carry over
  // into this one.
  core::AppRoot::Inited = false;
  saves::Serialization::Load(resources);
  engine::ui::UiSystem::Of(world).Attach(platform, touchInput);
}

GameBoot::~GameBoot() {
  // Pool work under way (a save being encoded) may still ask AsyncTools for the main thread:
  // let it end before AsyncTools forgets the world.
  remoteConfig.AbandonFetches();
  analyticsClients.StopUploads();
  mediation.Close();
  pool.WaitIdle();
  // The world and the pool are members, destroyed only after this body, so both still exist while
  // AsyncTools lets go of them.
  core::AsyncTools::Shutdown();
  core::AppRoot::Inited = false;
}

void GameBoot::Start(std::vector<core::ModuleFactory> extra, const char* firstScene) {
  core::AppSetup setup;
  setup.modules = vorpelquist::DiscoveredModules();
  setup.modules.insert(setup.modules.end(), extra.begin(), extra.end());
  setup.buildType = buildType;
  setup.preferences = &preferences;
  setup.resources = &resources;
  setup.platform = &platform;
  // The bindings refer to members of this GameBoot, so the application must not use them after it
  // is gone.
  setup.bindServices = [this](di::InjectionBinder& binder) {
    binder.Bind<sdk::RemoteConfigClient>().ToValue(remoteConfig);
    binder.Bind<configs::RemoteConfigWait>().ToValue(remoteWait);
    binder.Bind<sdk::HapticsClient>().ToValue(haptics);
    binder.Bind<sdk::IFirebaseAnalytics>().ToValue(analyticsClients.firebase);
    binder.Bind<sdk::IAppsFlyer>().ToValue(analyticsClients.appsFlyer);
    binder.Bind<sdk::IFacebookAppEvents>().ToValue(analyticsClients.facebook);
    binder.Bind<sdk::MediationClient>().ToValue(mediation);
    binder.Bind<engine::TouchInput>().ToValue(touchInput);
    // Runs last, when the boot's own services are already bound. The check matters because calling
    // an empty std::function throws.
    if (bindServices) bindServices(binder);
  };
  setup.afterBinding = [this](core::AppContext& appContext) {
    // From here on appContext() and binder() work; before, they throw std::logic_error.
    context = &appContext;
    // Unbound when the modules failed their checks.
    if (appContext.injectionBinder().HasBinding<flow::GameSceneLoaded>())
      appContext.injectionBinder().GetInstance<flow::GameSceneLoaded>()->AddOnce(
          [this] { announcements.push_back(ActiveScene()); });
    if (afterBinding) afterBinding(appContext.injectionBinder());
  };
  // Scenes are registered before the load, which finds its scene by name.
  content::RegisterScenes(world.scenes(), std::move(setup));
  world.scenes()
      .LoadSceneAsync(firstScene, engine::LoadSceneMode::Single)
      ->OnCompleted([this] { core::AsyncTools::Initialize(world, pool); });
}

bool GameBoot::TickUntil(const std::function<bool()>& done, int limit) {
  // The condition is tested before each frame and once more after the last: a limit of 0 runs no
  // frame but still tests once, and one that holds at the start costs no frame.
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    world.loop().Tick();
  }
  return done();
}

void GameBoot::Tick(int frames) {
  for (int i = 0; i < frames; ++i) world.loop().Tick();
}

core::AppContext& GameBoot::appContext() const {
  if (!context) throw std::logic_error("GameBoot: the application has not bound its modules yet");
  return *context;
}

std::vector<std::string> GameBoot::LoadedScenes() {
  std::vector<std::string> names;
  for (int i = 0; i < world.scenes().sceneCount(); ++i) names.push_back(world.scenes().GetSceneAt(i).name());
  return names;
}

std::string GameBoot::ActiveScene() {
  const auto* active = world.scenes().activeScene();
  // Without an active scene the name is empty, and so would be the entry recorded in
  // `announcements`.
  return active ? active->name() : "";
}

}  // namespace testing_support
