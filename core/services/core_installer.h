#pragma once

#include "core/modules/module_installer.h"

namespace core {

// "Quillaran.Core": the universal user id.
class CoreInstaller : public ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Core"; }
  core::Priority Priority() const override { return Priority::Highest; }

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace core
