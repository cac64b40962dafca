/*
 * Registers the Firebase platform while the module installs, then reports the app's opening when
 * the module is prepared. Both steps ask for the same client interface: registration throws when
 * it is unbound, whereas the initializer injects it optionally and just returns.
 */
#include "analytics/firebase/firebase_platform_installer.h"

#include "analytics/firebase/firebase_analytics_platform.h"
#include "analytics/platform_registration.h"
#include "engine/log/log.h"

namespace analytics {
namespace {

class FirebaseInitializer : public core::IModuleInitializer {
 public:
  // A failure here costs only the app-open event.
  void Prepare() override {
    if (!firebase) return;  // the module's installation has said why
    // Only exceptions derived from std::exception are caught; anything else still leaves Prepare.
    try {
      engine::Log::Info("Init firebase");
      firebase.get()->LogEvent(sdk::IFirebaseAnalytics::kEventAppOpen);
    } catch (const std::exception& error) {
      engine::Log::Exception(error);
    }
  }

 private:
  di::OptionalInject<sdk::IFirebaseAnalytics> firebase{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> AnalyticsFirebasePlatformInstaller::LogicInitializer() {
  return std::make_shared<FirebaseInitializer>();
}

void AnalyticsFirebasePlatformInstaller::ExecuteAfterBind() {
  RegisterPlatformOver<FirebaseAnalyticsPlatform, sdk::IFirebaseAnalytics>(injectionBinder());
}

}  // namespace analytics
