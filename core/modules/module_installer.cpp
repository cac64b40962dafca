/*
 * Adapts the installer interface to the argument-free hooks a module overrides, and merges its
 * check results into one.
 */
#include "core/modules/module_installer.h"

namespace core {

void ModuleInstaller::RegisterTypes(di::InjectionBinder& injection) {
  // Stored before the hook runs, because injectionBinder() dereferences it; commandBinder() has
  // nothing to return until ExecuteAfterBind sets its pointer.
  this->injection = &injection;
  RegisterTypes();
}

void ModuleInstaller::ExecuteAfterBind(di::InjectionBinder& injection, di::CommandBinder& commandList) {
  this->injection = &injection;
  this->commands = &commandList;
  ExecuteAfterBind();
}

ModuleVerificationResult ModuleInstaller::Verify() {
  std::vector<std::string> errors;
  for (auto& result : FindModuleErrors())
    if (!result.Vefified && result.Errors) errors.insert(errors.end(), result.Errors->begin(), result.Errors->end());
  return errors.empty() ? ModuleVerificationResult::Verified() : ModuleVerificationResult::HasErrors(std::move(errors));
}

}  // namespace core
