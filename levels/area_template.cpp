/*
 * Builds instances of one area from its parsed data. The constructor moves the data in and gives
 * the recipe a builder that makes the roads and then lets the dresser add the rest; Instantiate
 * runs that recipe. The builder holds a pointer to this template, so the template has to outlive
 * any call into the recipe.
 */
#include "levels/area_template.h"

#include <string>
#include <utility>

#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"
#include "levels/area_road.h"
#include "levels/prefab_area.h"

namespace levels {

AreaTemplate::AreaTemplate(AreaData data, std::shared_ptr<const IAreaDresser> dresser)
    : area(std::move(data)), dresser(std::move(dresser)), recipe(area.areaId, [this](engine::GameObject& root) {
        root.AddComponent<PrefabArea>(area.areaId);
        for (std::size_t i = 0; i < area.roads.size(); ++i) {
          const RoadData& road = area.roads[i];
          // Names count from 1 while the vector counts from 0: roads[0] becomes "Road_1".
          auto& object = root.world().Create("Road_" + std::to_string(i + 1), &root.transform());
          object.AddComponent<engine::SplinePath>().SetControlPoints(road.points);
          object.AddComponent<AreaRoad>(road.width);
        }
        // The "this->" matters: a bare name would mean the constructor's parameter, which the
        // lambda does not capture and which has already been moved from.
        if (!this->dresser) return;
        try {
          this->dresser->Dress(root, area);
        } catch (...) {
          // The half-dressed tree would stay asleep under the world's staging object for good.
          root.world().DestroyImmediate(root);
          throw;
        }
      }) {}

engine::GameObject& AreaTemplate::Instantiate(engine::World& world, engine::Transform* parent) const {
  return recipe.Instantiate(world, parent);
}

}  // namespace levels
