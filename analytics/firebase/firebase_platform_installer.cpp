#include "analytics/firebase/firebase_platform_installer.h"

#include "analytics/analytics.h"
#include "analytics/firebase/firebase_analytics_platform.h"
#include "engine/log/log.h"

namespace analytics {
namespace {

class FirebaseInitializer : public core::IModuleInitializer {
 public:
  // A failure here costs only the app-open event.
  void Prepare() override {
    if (!firebase) return;  // the module's installation has said why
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
  auto platform = std::make_shared<FirebaseAnalyticsPlatform>(injectionBinder().GetInstance<sdk::IFirebaseAnalytics>());
  injectionBinder().GetInstance<IAnalyticsPlatformRegistry>()->RegisterPlatform(std::move(platform));
}

}  // namespace analytics
