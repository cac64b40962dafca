#include "analytics/apps_flyer/apps_flyer_platform_installer.h"

#include <optional>

#include "analytics/apps_flyer/apps_flyer_platform.h"
#include "analytics/apps_flyer/apps_flyer_settings.h"
#include "analytics/apps_flyer/apps_flyer_tracker_callbacks.h"
#include "analytics/platform_registration.h"
#include "engine/log/log.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace analytics {
namespace {

class AppsFlyerInitializer : public core::IModuleInitializer {
 public:
  // A failure here leaves the service unstarted; the game goes on.
  void Prepare() override {
    if (!appsFlyer) return;  // the module's installation has said why
    try {
      const auto settings = LoadSettings();
      if (!settings) {
        engine::Log::Error("AppsFlyer settings could not be loaded!");
        return;
      }
      auto& callbacks = world->Create(AppsFlyerTrackerCallbacks::kObjectName).AddComponent<AppsFlyerTrackerCallbacks>();
      callbacks.Connect(appsFlyer.shared(), firebase.shared());
      relay = std::make_unique<AppsFlyerCallbacksRelay>(callbacks);
      appsFlyer.get()->setIsDebug(settings->IsDebugLog);
      appsFlyer.get()->initSDK(settings->AppsFlyerDeveloperKey, settings->IosAppId, relay.get());
      appsFlyer.get()->startSDK();
    } catch (const std::exception& error) {
      engine::Log::Exception(error);
    }
  }

 private:
  // A malformed record says what is wrong with it, then counts as missing.
  std::optional<AppsFlyerSettings> LoadSettings() const {
    try {
      return AppsFlyerSettings::Load(*resources);
    } catch (const engine::ResourceError& error) {
      engine::Log::Error(std::string(error.what()));
      return std::nullopt;
    }
  }

  di::Inject<engine::Resources> resources{this};
  di::Inject<engine::World> world{this};
  di::OptionalInject<sdk::IAppsFlyer> appsFlyer{this};
  di::OptionalInject<sdk::IFirebaseAnalytics> firebase{this};
  // What the client calls; it lives as long as the application's modules.
  std::unique_ptr<AppsFlyerCallbacksRelay> relay;
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> AnalyticsAppsFlyerPlatformInstaller::LogicInitializer() {
  return std::make_shared<AppsFlyerInitializer>();
}

void AnalyticsAppsFlyerPlatformInstaller::ExecuteAfterBind() {
  RegisterPlatformOver<AppsFlyerPlatform, sdk::IAppsFlyer>(injectionBinder());
}

}  // namespace analytics
