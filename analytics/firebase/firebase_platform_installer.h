#pragma once

#include "core/modules/module_installer.h"

namespace analytics {

// "Quillaran.Analytics.FirebasePlatform": registers the Firebase platform with the hub over the
// sdk::IFirebaseAnalytics the application binds, and reports the app's opening at start. Without
// that client the module fails to install, saying so, and the game goes on without Firebase.
class AnalyticsFirebasePlatformInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Analytics.FirebasePlatform"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace analytics
