#pragma once

#include "configs/fetching/config_interfaces.h"
#include "configs/fetching/remote_config_wait.h"
#include "configs/filling/config_type_filler.h"
#include "configs/filling/configurable_provider.h"
#include "core/di/command.h"
#include "engine/loop/task.h"
#include "engine/platform/platform.h"

namespace configs {

// The start-up's fill: waits for the remote values (at most RemoteConfigWait's seconds of wall
// time), goes back to the main thread, and fills every configuration object in list order. It
// holds its command list until done. An error escaping a fill is logged and leaves the objects
// after it unfilled; the list goes on, unless a config the game cannot run without has no usable
// value: then one error names it and its local text, the game is asked to quit and the list stops.
class ApplyFetchedConfigsCommand : public di::Command {
 public:
  void Execute() override;

 private:
  engine::Task<void> WaitAndFill();

  di::Inject<IConfigFetcher> remoteFetcher{this, BindingName(FetcherOrigin::Remote)};
  di::Inject<ConfigTypeFiller> configTypeFiller{this};
  di::Inject<ConfigurableProvider> configurableProvider{this};
  di::Inject<RemoteConfigWait> wait{this};
  di::Inject<engine::Platform> platform{this};
  engine::Task<void> waitingTask;
};

}  // namespace configs
