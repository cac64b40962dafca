#pragma once

#include "levels/area_data.h"

namespace engine {
class GameObject;
}

namespace levels {

// Turns an area's race members into objects of a fresh area instance, once its roads exist
// (the race binds one; levels/area_placement.h resolves the placements).
class IAreaDresser {
 public:
  virtual ~IAreaDresser() = default;
  virtual void Dress(engine::GameObject& areaRoot, const AreaData& area) const = 0;
};

}  // namespace levels
