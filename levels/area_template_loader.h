#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/area_template.h"

namespace engine {
class Resources;
}

namespace levels {

// Reads area files (levels/area_data.h) from the resources into templates. Each call reads the
// files again; keeping templates is the caller's choice.
class AreaTemplateLoader {
 public:
  static constexpr std::string_view kFolder = "Levels/Generated";

  // Templates made by this loader dress their instances with `dresser` when one is given.
  explicit AreaTemplateLoader(const engine::Resources& resources, std::shared_ptr<const IAreaDresser> dresser = nullptr)
      : resources(resources), dresser(std::move(dresser)) {}

  // The template of "Levels/Generated/" + areaId; nullptr when there is no such resource. Throws
  // engine::ResourceError naming the file and where it went wrong when it is malformed.
  std::shared_ptr<const AreaTemplate> Load(std::string_view areaId) const;
  // Every template under "Levels/Generated", in the order of Resources::List; throws as Load.
  std::vector<std::shared_ptr<const AreaTemplate>> LoadAll() const;

 private:
  const engine::Resources& resources;
  std::shared_ptr<const IAreaDresser> dresser;
};

}  // namespace levels
