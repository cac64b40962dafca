#pragma once

#include "core/modules/module_installer.h"

namespace levels {

// "Game.Vorpelquist": the race's services and what follows GameSceneLoaded. Its lists grow as the
// level flow and the race land; today GameSceneLoaded is bound to an empty list, which makes the
// signal injectable for the game scene's checker.
class VorpelquistInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Game.Vorpelquist"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace levels
