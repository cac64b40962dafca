#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "configs/fetching/config_service.h"

namespace engine {
class Resources;
}

namespace configs {

// The backup config service: the game's own texts under "Configs/", one per key, named by file.
class ResourcesConfigWrapper : public IConfigServiceWrapper {
 public:
  explicit ResourcesConfigWrapper(const engine::Resources& resources) : resources(resources) {}

  // Loads the texts on the calling thread and returns a finished task; two texts of one name
  // fail it.
  engine::Task<void> FetchAsync() override;
  bool ApplyFetched() override { return true; }
  std::vector<std::string> GetKeys(const std::string& configNamespace) override;  // by name
  std::shared_ptr<IConfigValueWrapper> GetValue(const std::string& key, const std::string& configNamespace) override;
  void LogExceptionDetails(std::exception_ptr failure) override;

 private:
  const engine::Resources& resources;
  std::map<std::string, std::string> texts;  // by name, the order the resources list them
};

// The resource path of the game's own text for `key` ("Configs/levels_order"); for a multi-key,
// of the texts it joins ("Configs/level_*").
inline std::string LocalConfigTextPath(const std::string& key, bool isMultiConfig) {
  return "Configs/" + key + (isMultiConfig ? "*" : "");
}

class ResourcesConfigs : public IConfigServiceProvider {
 public:
  explicit ResourcesConfigs(const engine::Resources& resources) : resources(resources) {}

  std::string Name() const override { return "Resources Configs"; }
  int Priority() const override { return 0; }
  std::unique_ptr<IConfigServiceWrapper> CreateWrapper() override;

 private:
  const engine::Resources& resources;
};

}  // namespace configs
