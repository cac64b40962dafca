#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace configs {

// A config property that could not be filled and keeps its value; the error that stopped it is
// kept as text for the log.
class PropertyFillError : public std::runtime_error {
 public:
  PropertyFillError(const std::string& message, std::string innerMessage)
      : std::runtime_error(message), inner(std::move(innerMessage)) {}

  const std::string& innerMessage() const { return inner; }

 private:
  std::string inner;
};

// A config key as the configuration classes name it.
struct ConfigKey {
  std::string key;
  bool isMultiConfig = false;
};

// Configs the game cannot run without that no provider gave a usable value: the start cannot go
// on. `keys` are the property's key, or every key of an object whose values do not fit together.
class RequiredConfigError : public std::runtime_error {
 public:
  RequiredConfigError(std::vector<ConfigKey> keys, std::string reason)
      : std::runtime_error("Config " + Quoted(keys) + " has no usable value: " + reason),
        configKeys(std::move(keys)),
        why(std::move(reason)) {}

  const std::vector<ConfigKey>& keys() const { return configKeys; }
  const std::string& reason() const { return why; }  // the last provider's failure

  // "a", "b" for the keys a and b.
  static std::string Quoted(const std::vector<ConfigKey>& keys) {
    std::string quoted;
    for (const auto& key : keys) quoted += (quoted.empty() ? "\"" : ", \"") + key.key + "\"";
    return quoted;
  }

 private:
  std::vector<ConfigKey> configKeys;
  std::string why;
};

}  // namespace configs
