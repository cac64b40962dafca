#pragma once

#include <memory>
#include <string>

#include "configs/fetching/config_interfaces.h"
#include "configs/fetching/config_service.h"
#include "engine/loop/task.h"

namespace configs {

namespace detail {
class FetcherState;
}

// The values of one config service: seeded with defaults, fetched once, read by key in any
// letter case (keys are stored lower-cased). The fetch's completion is handled on whatever thread
// the service finishes on, so every member may be called from any thread. The running fetch and
// waits share the state, so the fetcher may go away while they are still running.
class ConfigFetcher : public IConfigFetcher, public IConfigProvider {
 public:
  explicit ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> serviceWrapper);
  ~ConfigFetcher() override;

  // Throws std::logic_error when called a second time.
  void StartFetching() override;
  // Throws std::logic_error once started.
  void SetDefault(const ConfigPairs& keyValuePairs) override;
  // The task fails with std::logic_error when not started.
  engine::Task<void> WaitFor(engine::Task<void> delay) override;
  // Throws std::logic_error when not started.
  void Wait() override;
  ConfigPairs GetAllConfigPairs() override;
  bool IsLoaded() const override;

  // Both throw std::logic_error before the values are ready (loaded, or the wait timed out).
  std::string GetConfigOf(const std::string& key) override;
  std::string GetMultiConfigOf(const std::string& key) override;

  IConfigServiceWrapper& ServiceWrapper() const;

 private:
  std::shared_ptr<detail::FetcherState> state;
  engine::Task<void> fetchingTask;  // the fetch, then its completion handler
};

}  // namespace configs
