/*
 * Turns area resources into templates: Load reads one by its id, and LoadAll runs Load over each
 * path listed in the folder.
 */
#include "levels/area_template_loader.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/json_read_error.h"
#include "engine/resources/resources.h"

namespace levels {

std::shared_ptr<const AreaTemplate> AreaTemplateLoader::Load(std::string_view areaId) const {
  const std::string path = std::string(kFolder) + "/" + std::string(areaId);
  const auto json = resources.LoadJson(path);
  if (!json) return nullptr;
  try {
    return std::make_shared<const AreaTemplate>(ReadArea(nlohmann::ordered_json(*json), areaId), dresser);
  } catch (const engine::JsonReadError& error) {
    // Adds the root and the resource to the reader's message. The value is there because the same
    // path has just been loaded.
    throw engine::ResourceError(resources.Root(), resources.Find(path).value(),
                                error.what());
  }
}

std::vector<std::shared_ptr<const AreaTemplate>> AreaTemplateLoader::LoadAll() const {
  std::vector<std::shared_ptr<const AreaTemplate>> loaded;
  // Cuts the folder and its slash, 17 characters, to get the id back: "Levels/Generated/Harbour"
  // gives "Harbour". A path that Load finds nothing for is skipped, while a malformed file ends
  // the whole call.
  for (const auto& path : resources.List(kFolder))
    if (auto area = Load(std::string_view(path).substr(kFolder.size() + 1))) loaded.push_back(std::move(area));
  return loaded;
}

}  // namespace levels
