#pragma once

#include "core/modules/module_installer.h"

namespace analytics {

// "Quillaran.Analytics.FacebookPlatform": registers the Facebook platform with the hub over the
// sdk::IFacebookAppEvents the application binds, binds FacebookIdReceived, and starts the
// service at start without holding the start up. Without that client the module fails to
// install, saying so, and the game goes on without Facebook.
class AnalyticsFacebookPlatformInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Analytics.FacebookPlatform"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace analytics
