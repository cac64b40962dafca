#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/di/context.h"
#include "core/modules/build_type.h"
#include "core/modules/module_installer.h"

namespace core {

class ICoroutineProvider;

// Makes one module installer; the application lists them in its discovery order.
using ModuleFactory = std::function<std::unique_ptr<IModuleInstaller>()>;

// The application's context: finds the modules of this build, orders them by priority, verifies
// and installs them, then dispatches StartApp. Each phase runs once, on the main thread.
class AppContext : public di::Context {
 public:
  // Discovery: makes every listed installer, keeps those the build supports, sorts them stably by
  // priority and logs their names.
  AppContext(ICoroutineProvider& root, const std::vector<ModuleFactory>& discovered, BuildType build);

  // The binding phase, then the launch.
  void Start();
  // Binds the main-loop service and the CurrentBuild, then installs the modules if they all verify.
  void mapBindings();
  // Dispatches StartApp.
  void Launch();
  bool VerifyModules();
  // Every module registers its types, then every module binds, in order.
  void InstallModules();

  const std::vector<std::shared_ptr<IModuleInstaller>>& moduleInstallers() const { return installers; }
  // False once verification has failed: nothing was installed and StartApp runs no sequence.
  bool modulesInstalled() const { return installed; }

 private:
  ICoroutineProvider& root;
  BuildType build;
  std::vector<std::shared_ptr<IModuleInstaller>> installers;
  bool installed = false;
};

}  // namespace core
