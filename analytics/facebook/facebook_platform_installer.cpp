#include "analytics/facebook/facebook_platform_installer.h"

#include "analytics/facebook/facebook_analytics_platform.h"
#include "analytics/facebook/facebook_id_received.h"
#include "analytics/facebook/facebook_start.h"
#include "analytics/platform_registration.h"

namespace analytics {
namespace {

class FacebookInitializer : public core::IModuleInitializer {
 public:
  void Prepare() override {
    if (!facebook) return;  // the module's installation has said why
    // Runs on by itself: the start does not wait for the service.
    StartFacebook(*facebook.get(), idReceived.shared());
  }

 private:
  di::OptionalInject<sdk::IFacebookAppEvents> facebook{this};
  di::Inject<FacebookIdReceived> idReceived{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> AnalyticsFacebookPlatformInstaller::LogicInitializer() {
  return std::make_shared<FacebookInitializer>();
}

void AnalyticsFacebookPlatformInstaller::ExecuteAfterBind() {
  // First: the start-up routine asks for it even when the platform cannot be made.
  injectionBinder().Bind<FacebookIdReceived>().ToSingleton();
  RegisterPlatformOver<FacebookAnalyticsPlatform, sdk::IFacebookAppEvents>(injectionBinder());
}

}  // namespace analytics
