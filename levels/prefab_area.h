#pragma once

#include <string>
#include <utility>

#include "engine/scene/component.h"

namespace levels {

// The root of every area instance: which area it was made from.
class PrefabArea : public engine::Component {
 public:
  PrefabArea() = default;
  explicit PrefabArea(std::string areaId) : areaId(std::move(areaId)) {}

  const std::string& AreaId() const { return areaId; }

 private:
  std::string areaId = "Area_";
};

}  // namespace levels
