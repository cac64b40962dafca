/*
 * Chooses the backup and main config services by priority, wraps each in a fetcher, binds the
 * fetchers and hands both to the code that fills the configuration objects.
 */
#include "configs/configs_module_installer.h"

#include <algorithm>
#include <stdexcept>

#include "configs/fetching/config_fetcher.h"
#include "configs/fetching/remote_configs_service.h"
#include "configs/fetching/resources_configs.h"
#include "configs/filling/config_application.h"
#include "engine/log/log.h"

namespace configs {

std::vector<std::unique_ptr<IConfigServiceProvider>> ConfigsModuleInstaller::CreateProviders() {
  std::vector<std::unique_ptr<IConfigServiceProvider>> providers;
  providers.push_back(std::make_unique<ResourcesConfigs>(*resources));
  providers.push_back(std::make_unique<FirebaseConfigsServiceProvider>(*remoteClient));
  return providers;
}

void ConfigsModuleInstaller::ExecuteAfterBind(di::InjectionBinder& injectionBinder, di::CommandBinder&) {
  const auto providers = CreateProviders();
  // Must come before the searches below: on an empty list they return end(), which cannot be
  // dereferenced.
  if (providers.empty())
    throw std::runtime_error(
        "No service providers for Quillaran.Configs. There should be at lease Resource service provider.");
  const auto byPriority = [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); };
  // Both pick the first provider of their priority.
  auto& backup = *std::min_element(providers.begin(), providers.end(), byPriority);
  // With equal priorities, main and backup are the same provider, yet each still gets its own
  // fetcher.
  auto& main = *std::max_element(providers.begin(), providers.end(), byPriority);
  engine::Log::Info("RC: Using " + main->Name() + " as main configs provider, " + backup->Name() + " as backup.");

  // The provider list is destroyed on return, so a wrapper must work without its provider.
  auto local = std::make_shared<ConfigFetcher>(backup->CreateWrapper());
  auto remote = std::make_shared<ConfigFetcher>(main->CreateWrapper());
  // The unnamed binding is the backup's fetcher; the main one is reached only by its name.
  injectionBinder.Bind<IConfigProvider>().ToValue(local);
  injectionBinder.Bind<IConfigFetcher>().ToValue(remote).ToName(BindingName(FetcherOrigin::Remote));
  injectionBinder.Bind<IConfigFetcher>().ToValue(local).ToName(BindingName(FetcherOrigin::Local));
  // The filler holds bare addresses of both fetchers, so the bindings above must keep them alive.
  BindConfigApplication(injectionBinder, *remote, *local);
}

}  // namespace configs
