#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loop/task.h"

namespace configs {

// What a config service's fetch task fails with when the fetch was cancelled rather than broken,
// so the fetcher can tell the two apart.
class FetchCancelled : public std::runtime_error {
 public:
  FetchCancelled() : std::runtime_error("The config fetch was cancelled") {}
};

// One value of a config service, read as text.
class IConfigValueWrapper {
 public:
  virtual ~IConfigValueWrapper() = default;
  virtual const std::string& StringValue() const = 0;
};

using ValuePreprocessing = std::function<std::string(std::string)>;

// A value made once from the service's raw text by the service's preprocessing.
class SimpleValueWrapper : public IConfigValueWrapper {
 public:
  SimpleValueWrapper(std::string rawValue, const ValuePreprocessing& preprocess)
      : value(preprocess(std::move(rawValue))) {}
  const std::string& StringValue() const override { return value; }

 private:
  std::string value;
};

// A value of the remote configuration client; the client hands it over as UTF-8 text already.
class ConfigValueWrapper : public SimpleValueWrapper {
 public:
  using SimpleValueWrapper::SimpleValueWrapper;
};

// The config files and the remote service write a line break as this token. Copied once, so a
// text of many tokens takes linear time (replacing in place moves the rest for each).
inline std::string ExpandNewlineTokens(std::string text) {
  static constexpr std::string_view token = "<NEWLINE>";
  std::size_t at = text.find(token);
  if (at == std::string::npos) return text;
  std::string expanded;
  expanded.reserve(text.size());
  std::size_t from = 0;
  for (; at != std::string::npos; at = text.find(token, from)) {
    expanded.append(text, from, at - from).append("\r\n");
    from = at + token.size();
  }
  return expanded.append(text, from);
}

// One config service as a fetcher sees it. The fetcher passes "" as `configNamespace`.
class IConfigServiceWrapper {
 public:
  virtual ~IConfigServiceWrapper() = default;
  // Fails with FetchCancelled when cancelled, with the service's own error when broken.
  virtual engine::Task<void> FetchAsync() = 0;
  virtual bool ApplyFetched() = 0;
  virtual std::vector<std::string> GetKeys(const std::string& configNamespace) = 0;
  virtual std::shared_ptr<IConfigValueWrapper> GetValue(const std::string& key,
                                                        const std::string& configNamespace) = 0;
  // Told the failure of a fetch task.
  virtual void LogExceptionDetails(std::exception_ptr failure) = 0;
};

// One config service of the build. The highest priority is the main service, the lowest the backup.
class IConfigServiceProvider {
 public:
  virtual ~IConfigServiceProvider() = default;
  virtual std::string Name() const = 0;
  virtual int Priority() const = 0;
  virtual std::unique_ptr<IConfigServiceWrapper> CreateWrapper() = 0;
};

}  // namespace configs
