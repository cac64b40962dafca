#pragma once

#include "core/di/command.h"
#include "core/di/injection_binder.h"
#include "core/modules/context_installers_holder.h"

namespace core {

// Injects and prepares every module's start-up routine, in module order. A failure is logged and
// thrown on, which stops the start sequence here.
class StartModulesCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ContextInstallersHolder> installersHolder{this};
  di::Inject<di::InjectionBinder> Binder{this};
};

}  // namespace core
