/*
 * Builds the application's module list and brings it up in a fixed order. The constructor filters
 * and sorts the installers; mapBindings binds the base services, verifies the modules and installs
 * them only if no errors were collected; Launch then dispatches StartApp. Start runs both steps,
 * while a caller with work to do in between can call mapBindings and Launch itself. An exception
 * from a module's registering or binding step is logged and does not stop the other modules.
 */
#include "core/modules/app_context.h"

#include <algorithm>
#include <string_view>

#include <fmt/core.h>

#include "core/async/coroutine_provider.h"
#include "core/modules/context_installers_holder.h"
#include "core/modules/start_app.h"
#include "engine/log/log.h"

namespace core {
namespace {

void LogInstallError(const IModuleInstaller& installer, std::string_view details) {
  engine::Log::Error(fmt::format("Error installing {0} module. Exception details:\r\n{1}", installer.Name(), details));
}

// Runs one installation step of a module; whatever it throws is logged and the next module goes on.
template <class Step>
void Install(const IModuleInstaller& installer, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    LogInstallError(installer, error.what());
  } catch (...) {
    LogInstallError(installer, "unknown exception");  // a module may throw anything
  }
}

}  // namespace

AppContext::AppContext(ICoroutineProvider& root, const std::vector<ModuleFactory>& discovered, BuildType build)
    : root(root), build(build) {
  for (const auto& make : discovered) {
    std::shared_ptr<IModuleInstaller> installer = make();
    // The bits must overlap: for a Release build (2), Any (3) gives 3 & 2 = 2 and is kept, while
    // Debug (1) gives 0 and is dropped.
    if (Supports(installer->SupportedBuildType(), build)) installers.push_back(std::move(installer));
  }
  std::stable_sort(installers.begin(), installers.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a->Priority()) < static_cast<int>(b->Priority());
  });
  std::string names;
  for (const auto& installer : installers) names += (names.empty() ? "" : ", ") + installer->Name();
  engine::Log::Info("<color=green>Active modules ordered by priority: " + names + "</color>");
}

void AppContext::Start() {
  mapBindings();
  Launch();
}

void AppContext::mapBindings() {
  auto& binder = injectionBinder();
  binder.Bind<ICoroutineProvider>().ToValue(root);
  binder.Bind<di::InjectionBinder>().ToValue(binder);
  binder.Bind<di::CommandBinder>().ToValue(commandBinder());
  binder.Bind<CurrentBuild>().ToValue(std::make_shared<CurrentBuild>(CurrentBuild{build}));
  // Launching needs the signal even when no module binds it to a sequence.
  if (!binder.HasBinding<StartApp>()) binder.Bind<StartApp>().ToSingleton();
  installed = VerifyModules();
  if (installed) InstallModules();
}

// Needs mapBindings to have run, since that guarantees a StartApp binding.
void AppContext::Launch() { injectionBinder().GetInstance<StartApp>()->Dispatch(); }

bool AppContext::VerifyModules() {
  // Errors are gathered across the modules before reporting, so one run can show the problems of
  // several.
  std::vector<std::string> errors;
  for (const auto& installer : installers) {
    const auto result = installer->Verifier()->Verify();
    if (!result.Vefified && result.Errors) errors.insert(errors.end(), result.Errors->begin(), result.Errors->end());
  }
  if (errors.empty()) return true;
  engine::Log::Error("<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>");
  for (const auto& error : errors) engine::Log::Info("<color=red>" + error + "</color>");
  return false;
}

void AppContext::InstallModules() {
  // Built outside Install, so an exception from a module's LogicInitializer or Name is not caught
  // here and ends the installation.
  auto holder = std::make_shared<ContextInstallersHolder>(installers);
  injectionBinder().Bind<ContextInstallersHolder>().ToValue(holder).CrossContext();
  // A module without a context installer is reported once, by the binding pass.
  for (const auto& installer : installers)
    if (IContextInstaller* contextInstaller = installer->ContextInstaller())
      Install(*installer, [&] { contextInstaller->RegisterTypes(injectionBinder()); });
  for (const auto& installer : installers)
    Install(*installer, [&] {
      IContextInstaller* contextInstaller = installer->ContextInstaller();
      // The throw lands in Install's handler, so it is logged under this module's name and the
      // loop moves on.
      if (!contextInstaller)
        throw std::logic_error("Context installer in " + installer->Name() + " is null, not installing");
      // Injected only in this second pass, when the registering pass is over and the modules
      // earlier in the order have had their turn to bind.
      if (auto* injectable = dynamic_cast<di::Injectable*>(contextInstaller)) injectionBinder().InjectInto(*injectable);
      contextInstaller->ExecuteAfterBind(injectionBinder(), commandBinder());
    });
}

}  // namespace core
