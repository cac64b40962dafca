#pragma once

#include "core/modules/module_installer.h"

namespace levels {

// "Game.Analytics": the game's analytics router. It installs last (Low), after the hub and the
// platforms, and its start-up routine makes the router, which subscribes as it is made.
class GameAnalyticsInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Game.Analytics"; }
  core::Priority Priority() const override { return core::Priority::Low; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace levels
