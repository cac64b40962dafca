#pragma once

#include "configs/fetching/config_interfaces.h"
#include "core/di/command.h"
#include "core/di/injectable.h"

namespace configs {

// Start-up: fills the local fetcher from the game's own texts (blocking until they are in), makes
// them the remote fetcher's defaults and starts the remote fetch without waiting for the network.
struct InitConfigsFetchingCommand : di::Command {
  di::Inject<IConfigFetcher> localConfigFetcher{this, BindingName(FetcherOrigin::Local)};
  di::Inject<IConfigFetcher> remoteConfigFetcher{this, BindingName(FetcherOrigin::Remote)};

  void Execute() override;
};

}  // namespace configs
