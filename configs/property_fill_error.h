#pragma once

#include <stdexcept>
#include <string>
#include <utility>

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

// A property the game cannot run without that no provider could fill: the start cannot go on.
class RequiredConfigError : public std::runtime_error {
 public:
  RequiredConfigError(std::string key, bool isMultiConfig, std::string reason)
      : std::runtime_error("Config \"" + key + "\" has no usable value: " + reason),
        configKey(std::move(key)),
        multi(isMultiConfig),
        why(std::move(reason)) {}

  const std::string& key() const { return configKey; }
  bool isMultiConfig() const { return multi; }
  const std::string& reason() const { return why; }  // the last provider's failure

 private:
  std::string configKey;
  bool multi;
  std::string why;
};

}  // namespace configs
