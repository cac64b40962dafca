#pragma once

#include <memory>
#include <string>

#include "engine/scene/template.h"
#include "levels/area_data.h"
#include "levels/area_dresser.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace levels {

// Makes instances of one area: a root named after the area id carrying PrefabArea, and under it
// "Road_1", "Road_2", ... in file order, each carrying an engine::SplinePath through the road's
// control points and an AreaRoad with its width; then `dresser`, when given, adds the rest.
class AreaTemplate {
 public:
  explicit AreaTemplate(AreaData area, std::shared_ptr<const IAreaDresser> dresser = nullptr);
  AreaTemplate(const AreaTemplate&) = delete;  // the builder refers to this template's data
  AreaTemplate& operator=(const AreaTemplate&) = delete;

  const std::string& AreaId() const { return area.areaId; }
  const AreaData& data() const { return area; }

  // A fresh tree under `parent` (without one, a root of the world's target scene).
  engine::GameObject& Instantiate(engine::World& world, engine::Transform* parent) const;

 private:
  AreaData area;
  std::shared_ptr<const IAreaDresser> dresser;
  engine::Template recipe;
};

}  // namespace levels
