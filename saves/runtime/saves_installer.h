#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/module_installer.h"

namespace saves {

// "Quillaran.Saves": the save services, the two save workers over the data folder's save file
// ("Online" and "Offline"), the save signals and SaveReady's write. Its start makes the
// scheduler, so requests are heard (and, until the start-up unblocks writing, dropped) from the
// modules' start on. It needs the serialization versions loaded (Serialization::Load) before the
// modules are verified, and the engine's platform and clock bound.
class SavesInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Saves"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  std::vector<core::ModuleVerificationResult> FindModuleErrors() override;
  void ExecuteAfterBind() override;
};

}  // namespace saves
