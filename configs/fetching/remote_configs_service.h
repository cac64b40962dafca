#pragma once

#include <memory>
#include <string>
#include <vector>

#include "configs/fetching/config_service.h"

namespace sdk {
class RemoteConfigClient;
}

namespace configs {

// The main config service: the remote configuration client. The client must be usable when the
// fetch starts; a client that is not is an ordinary failed fetch.
class FirebaseRemoteConfigWrapper : public IConfigServiceWrapper {
 public:
  explicit FirebaseRemoteConfigWrapper(sdk::RemoteConfigClient& client) : client(client) {}

  engine::Task<void> FetchAsync() override;  // values fetched within the last hour are reused
  bool ApplyFetched() override;
  std::vector<std::string> GetKeys(const std::string& configNamespace) override;
  std::shared_ptr<IConfigValueWrapper> GetValue(const std::string& key, const std::string& configNamespace) override;
  void LogExceptionDetails(std::exception_ptr failure) override;

 private:
  sdk::RemoteConfigClient& client;
};

class FirebaseConfigsServiceProvider : public IConfigServiceProvider {
 public:
  explicit FirebaseConfigsServiceProvider(sdk::RemoteConfigClient& client) : client(client) {}

  std::string Name() const override { return "Firebase Remote Configs"; }
  int Priority() const override { return 10; }
  std::unique_ptr<IConfigServiceWrapper> CreateWrapper() override;

 private:
  sdk::RemoteConfigClient& client;
};

}  // namespace configs
