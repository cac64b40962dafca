#pragma once

#include "core/modules/module_installer.h"

namespace levels {

// "Game.LevelBased": the level services and the level flow's command lists. Its start makes the
// level and user-data providers, so both own their part of the save before it is applied.
class LevelBasedInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Game.LevelBased"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void RegisterTypes() override;
  void ExecuteAfterBind() override;
};

}  // namespace levels
