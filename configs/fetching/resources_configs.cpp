/*
 * Serves config values from the game's resource texts: FetchAsync loads them all into a map, and
 * keys and values are then answered from that map without touching the resources again.
 */
#include "configs/fetching/resources_configs.h"

#include <stdexcept>
#include <utility>

#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace configs {

engine::Task<void> ResourcesConfigWrapper::FetchAsync() {
  // Filled aside and moved into `texts` only at the end, so a duplicate name leaves the earlier
  // texts as they were.
  std::map<std::string, std::string> loaded;
  for (const auto& path : resources.List("Configs")) {
    auto text = resources.LoadText(path);
    if (!text) continue;  // unreadable: the loader has logged it
    // "Configs/levels_order" gives "levels_order"; without a slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!loaded.emplace(name, std::move(*text)).second)
      throw std::runtime_error("Two config texts are named " + name);
  }
  texts = std::move(loaded);
  co_return;
}

std::vector<std::string> ResourcesConfigWrapper::GetKeys(const std::string&) {
  std::vector<std::string> names;
  for (const auto& entry : texts) names.push_back(entry.first);
  return names;
}

std::shared_ptr<IConfigValueWrapper> ResourcesConfigWrapper::GetValue(const std::string& key, const std::string&) {
  // A key that GetKeys did not list makes at() throw std::out_of_range.
  return std::make_shared<SimpleValueWrapper>(texts.at(key), ExpandNewlineTokens);
}

void ResourcesConfigWrapper::LogExceptionDetails(std::exception_ptr failure) { engine::Log::Exception(failure); }

std::unique_ptr<IConfigServiceWrapper> ResourcesConfigs::CreateWrapper() {
  return std::make_unique<ResourcesConfigWrapper>(resources);
}

}  // namespace configs
