#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/task.h"

namespace configs {

// The binding names of the two fetchers.
enum class FetcherOrigin { Remote = 0, Local = 1 };

inline std::string BindingName(FetcherOrigin origin) { return origin == FetcherOrigin::Remote ? "Remote" : "Local"; }

using ConfigPairs = std::vector<std::pair<std::string, std::string>>;

// Values by key (keys are case-insensitive).
class IConfigProvider {
 public:
  virtual ~IConfigProvider() = default;
  // Throws ConfigKeyNotFound for a key that is not there.
  virtual std::string GetConfigOf(const std::string& key) = 0;
  // One JSON array of the elements of every key beginning with `key`.
  virtual std::string GetMultiConfigOf(const std::string& key) = 0;
};

// One config service's values, fetched once per run.
class IConfigFetcher {
 public:
  virtual ~IConfigFetcher() = default;
  virtual void StartFetching() = 0;
  virtual void SetDefault(const ConfigPairs& keyValuePairs) = 0;
  // Ends when the fetch has been handled or `delay` has ended, whichever is first; may end on
  // another thread.
  virtual engine::Task<void> WaitFor(engine::Task<void> delay) = 0;
  virtual void Wait() = 0;  // blocks until the fetch has been handled
  virtual ConfigPairs GetAllConfigPairs() = 0;
  virtual bool IsLoaded() const = 0;
};

// A key that is in no table: its message starts with "Config of ".
class ConfigKeyNotFound : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace configs
