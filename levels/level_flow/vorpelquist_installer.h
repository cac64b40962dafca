#pragma once

#include "core/modules/module_installer.h"

namespace levels {

// "Game.Vorpelquist": the race's services, the coins a win pays, and what follows GameSceneLoaded:
// the current level is prepared and the home window opens.
class VorpelquistInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Game.Vorpelquist"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace levels
