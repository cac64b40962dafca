#pragma once

#include "core/modules/module_installer.h"

namespace ui {

// "Quillaran.Ui": the four window signals and the UiBuilder, each one instance of the context.
class UiInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Ui"; }

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace ui
