#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/module_installer.h"

namespace core {

// The active modules' start-up routines and names, in module order, read once from the installers
// before any of them installs.
class ContextInstallersHolder {
 public:
  explicit ContextInstallersHolder(const std::vector<std::shared_ptr<IModuleInstaller>>& installers);

  std::vector<std::shared_ptr<IModuleInitializer>> LogicInitializer() const { return initializers; }  // a copy
  const std::vector<std::string>& ActiveAddons() const { return names; }

 private:
  std::vector<std::shared_ptr<IModuleInitializer>> initializers;
  std::vector<std::string> names;
};

}  // namespace core
