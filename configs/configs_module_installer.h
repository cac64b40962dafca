#pragma once

#include <memory>
#include <string>
#include <vector>

#include "configs/fetching/config_service.h"
#include "configs/fetching/remote_config_wait.h"
#include "core/di/injectable.h"
#include "core/modules/module_installer.h"
#include "engine/resources/resources.h"
#include "sdk/remote_config/remote_config_client.h"

namespace configs {

// "Quillaran.Configs": the local and remote fetchers over the config services of this build, the
// machinery that fills the configuration objects, and those objects themselves.
class ConfigsModuleInstaller : public core::IModuleInstaller,
                               public core::IContextInstaller,
                               public core::IModuleVerifier,
                               public di::Injectable {
 public:
  core::IContextInstaller* ContextInstaller() override { return this; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override { return nullptr; }
  core::IModuleVerifier* Verifier() override { return this; }
  core::Priority Priority() const override { return core::Priority::High; }
  core::BuildType SupportedBuildType() const override { return core::BuildType::Any; }
  std::string Name() const override { return "Quillaran.Configs"; }

  core::ModuleVerificationResult Verify() override { return core::ModuleVerificationResult::Verified(); }
  void ExecuteAfterBind(di::InjectionBinder& injectionBinder, di::CommandBinder& commandBinder) override;

 private:
  // Every config service of this build; the lowest priority is the backup, the highest the main one.
  std::vector<std::unique_ptr<IConfigServiceProvider>> CreateProviders();

  di::Inject<engine::Resources> resources{this};
  di::Inject<sdk::RemoteConfigClient> remoteClient{this};
};

}  // namespace configs
