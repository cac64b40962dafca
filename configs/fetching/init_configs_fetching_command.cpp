/*
 * Runs the start-up fetches in a fixed order: the remote defaults go in before its StartFetching,
 * because SetDefault throws afterwards.
 */
#include "configs/fetching/init_configs_fetching_command.h"

#include "engine/log/log.h"

namespace configs {

void InitConfigsFetchingCommand::Execute() {
  engine::Log::Info("Init config fetching command");
  localConfigFetcher->StartFetching();
  localConfigFetcher->Wait();
  remoteConfigFetcher->SetDefault(localConfigFetcher->GetAllConfigPairs());
  remoteConfigFetcher->StartFetching();
}

}  // namespace configs
