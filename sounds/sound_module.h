#pragma once

#include "core/modules/module_installer.h"

namespace sounds {

// "Quillaran.Sound": music, sound effects and haptic feedback, and the player's settings of them.
// Needs an sdk::HapticsClient bound by the application and a SoundsView in the "Loader" scene.
class SoundModule : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Sound"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace sounds
