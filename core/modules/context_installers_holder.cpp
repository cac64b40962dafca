/*
 * Collects the installers' names and start-up routines; a module without a routine adds only its
 * name, so the two lists need not line up by index.
 */
#include "core/modules/context_installers_holder.h"

namespace core {

ContextInstallersHolder::ContextInstallersHolder(const std::vector<std::shared_ptr<IModuleInstaller>>& installers) {
  for (const auto& installer : installers) {
    if (auto initializer = installer->LogicInitializer()) initializers.push_back(std::move(initializer));
    names.push_back(installer->Name());
  }
}

}  // namespace core
