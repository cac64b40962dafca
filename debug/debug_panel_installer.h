#pragma once

#include "core/modules/module_installer.h"

namespace debug {

// "Quillaran.DebugPanel": the registry of runtime options and the options of this game, "Time
// Scale" (the engine's time scale, 0 to 2) and "Save Dumps" (the save dumps, on at 0.5 and
// above). The release build's registry ignores them.
class DebugPanelInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.DebugPanel"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace debug
