#pragma once

#include "core/modules/module_installer.h"

namespace analytics {

// "Quillaran.Analytics.AppsFlyerPlatform": registers the AppsFlyer platform with the hub over the
// sdk::IAppsFlyer the application binds; at start it loads the AppsFlyer settings, puts the
// callbacks object into the scene and starts the service. Without that client the module fails
// to install, saying so, and the game goes on without AppsFlyer.
class AnalyticsAppsFlyerPlatformInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Analytics.AppsFlyerPlatform"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace analytics
