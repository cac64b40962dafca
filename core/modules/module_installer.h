#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/command_binder.h"
#include "core/di/injection_binder.h"
#include "core/modules/build_type.h"
#include "core/modules/module_verification_result.h"

namespace core {

// Puts a module's bindings into the context. Every module registers its types first, then every
// module binds, so a framework module binding early already sees the classes that modules listed
// after it own.
class IContextInstaller {
 public:
  virtual ~IContextInstaller() = default;
  // Adds the module's configuration classes and save components to the context's registries; a
  // module that owns none leaves it.
  virtual void RegisterTypes(di::InjectionBinder&) {}
  virtual void ExecuteAfterBind(di::InjectionBinder& injectionBinder, di::CommandBinder& commandBinder) = 0;
};

// A module's self-check, run before anything is installed.
class IModuleVerifier {
 public:
  virtual ~IModuleVerifier() = default;
  virtual ModuleVerificationResult Verify() = 0;
};

// A module's start-up routine: injected (which creates the services it names), then prepared,
// when the start sequence reaches the modules' start.
class IModuleInitializer : public di::Injectable {
 public:
  virtual void Prepare() = 0;
};

class IModuleInstaller {
 public:
  virtual ~IModuleInstaller() = default;
  virtual IContextInstaller* ContextInstaller() = 0;  // nullptr: the module cannot install
  virtual std::shared_ptr<IModuleInitializer> LogicInitializer() = 0;  // a new one, or none
  virtual IModuleVerifier* Verifier() = 0;
  virtual core::Priority Priority() const = 0;
  virtual BuildType SupportedBuildType() const = 0;
  virtual std::string Name() const = 0;
};

// The base of the module installers: it is its own context installer and verifier; a module
// overrides Name, ExecuteAfterBind() for its bindings, RegisterTypes() for the classes it owns and,
// where it needs them, the rest.
class ModuleInstaller : public IModuleInstaller, public IContextInstaller, public IModuleVerifier {
 public:
  IContextInstaller* ContextInstaller() final { return this; }
  IModuleVerifier* Verifier() final { return this; }
  // Keep the binders for the module's own RegisterTypes() and ExecuteAfterBind().
  void RegisterTypes(di::InjectionBinder& injection) final;
  void ExecuteAfterBind(di::InjectionBinder& injection, di::CommandBinder& commands) final;
  // Verified unless FindModuleErrors reports errors, which are then all listed.
  ModuleVerificationResult Verify() final;

  std::shared_ptr<IModuleInitializer> LogicInitializer() override { return nullptr; }
  BuildType SupportedBuildType() const override { return BuildType::Any; }
  core::Priority Priority() const override { return Priority::Simple; }

 protected:
  virtual std::vector<ModuleVerificationResult> FindModuleErrors() { return {ModuleVerificationResult::Verified()}; }
  virtual void RegisterTypes() {}
  virtual void ExecuteAfterBind() {}

  di::InjectionBinder& injectionBinder() const { return *injection; }
  di::CommandBinder& commandBinder() const { return *commands; }

 private:
  di::InjectionBinder* injection = nullptr;
  di::CommandBinder* commands = nullptr;
};

}  // namespace core
