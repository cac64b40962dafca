#include "content/race_area_dresser.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "content/environment_dressing.h"
#include "content/level_looks.h"
#include "content/materials.h"
#include "content/meshes.h"
#include "content/physics_layers.h"
#include "engine/log/log.h"
#include "engine/math/color.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/spline/road_mesh.h"
#include "engine/spline/spline_path.h"
#include "levels/area_placement.h"
#include "levels/area_road.h"
#include "race/clock/traffic_lights_count_down.h"
#include "race/level/character_spawner.h"
#include "race/level/vorpelquist_level.h"
#include "race/objects/additional_speed_applier.h"
#include "race/objects/box.h"
#include "race/objects/boxes.h"
#include "race/objects/fan_obstacle.h"
#include "race/objects/finish.h"
#include "race/objects/level_failing_obstacle.h"
#include "race/objects/trick_preparer.h"
#include "race/objects/trigger_source.h"
#include "race/path/road_view.h"

namespace content {
namespace {

using race::AdditionalSpeed;
using race::AdditionalSpeedApplier;
using race::BotSpawner;
using race::Box;
using race::Boxes;
using race::FanObstacle;
using race::Finish;
using race::LevelFailingObstacle;
using race::PlayerSpawner;
using race::RoadView;
using race::TrafficLightsCountDown;
using race::TrickPreparer;
using race::TriggerSource;
using race::VorpelquistLevel;

using engine::GameObject;
using engine::Vector3;

// Builds one area instance's race; the area's roads already exist under the root.
class Dressing {
 public:
  Dressing(GameObject& root, const levels::AreaData& area) : root(root), area(area) {}

  void Build() {
    std::vector<GameObject*> roads;
    for (int i = 0; i < static_cast<int>(area.roads.size()); ++i) roads.push_back(&MarkRoad(i));
    for (std::size_t i = 0; i < area.objects.size(); ++i) AddObject(area.objects[i], i + 1);
    AddAbyss();
    // The level goes last, so that the roads it adds up have started before it does.
    auto& level = root.AddComponent<VorpelquistLevel>();
    for (GameObject* road : roads) level.Roads().roads.emplace_back(road->GetComponent<RoadView>());
    if (area.playerSpawner)
      if (GameObject* at = OnRoad("PlayerSpawner", *area.playerSpawner)) {
        auto& spawner = at->AddComponent<PlayerSpawner>();
        spawner.startRoad = RoadViewOf(area.playerSpawner->road);
        level.playerSpawner = &spawner;
      }
    for (std::size_t i = 0; i < area.botSpawners.size(); ++i) {
      const auto& data = area.botSpawners[i];
      if (GameObject* at = OnRoad(fmt::format("BotSpawner_{}", i + 1), data.at)) {
        auto& spawner = at->AddComponent<BotSpawner>();
        spawner.startRoad = RoadViewOf(data.at.road);
        spawner.botId = data.botId;
        spawner.botTemplate = data.botTemplate;
        level.botSpawners.emplace_back(&spawner);
      }
    }
    std::vector<const engine::SplinePath*> paths;
    for (GameObject* road : roads) paths.push_back(road->GetComponent<engine::SplinePath>());
    for (const auto& environment : area.environments) {
      GameObject& dressing = Child(root, "Environment_" + environment.name);
      DressEnvironment(dressing, environment.name, area, paths);
      level.environments.emplace_back(&dressing);
    }
    if (area.startCamera) {
      auto& anchor = Child(root, "StartCameraAnchor");
      anchor.transform().SetPosition(area.startCamera->position);
      const Vector3 look = area.startCamera->lookAt - area.startCamera->position;
      if (look.SqrMagnitude() > 1e-8f) anchor.transform().SetRotation(engine::Quaternion::LookRotation(look, Vector3::Up()));
      level.startCameraAnchor = &anchor;
    }
    if (area.trafficLights) level.trafficLightsCountDown = AddLights(*area.trafficLights);
  }

 private:
  static GameObject& Child(GameObject& parent, std::string name) {
    return parent.world().Create(std::move(name), &parent.transform());
  }

  GameObject* RoadObject(int index) const {
    const engine::SplinePath* path = levels::RoadOf(root, index);
    return path != nullptr ? &path->gameObject() : nullptr;
  }

  RoadView* RoadViewOf(int index) const {
    GameObject* road = RoadObject(index);
    return road != nullptr ? road->GetComponent<RoadView>() : nullptr;
  }

  // The road's marker and its surface, which the riders' ground rays find on the road layer.
  // Riders follow a path only to just before its end, so the path runs on past the surface,
  // straight along the road's end: it is the end of the surface that sends them flying.
  GameObject& MarkRoad(int index) {
    GameObject& road = *RoadObject(index);
    road.AddComponent<RoadView>();
    road.SetLayer(Layers::Road);
    auto* path = road.GetComponent<engine::SplinePath>();
    const float surface = path->length();
    std::vector<Vector3> points = area.roads[index].points;
    points.push_back(points.back() + path->DirectionAt(1) * Overrun(surface));
    path->SetControlPoints(std::move(points));
    const auto mesh = engine::BuildRoadMesh(*path, area.roads[index].width, surface);
    road.AddComponent<engine::MeshCollider>().SetMesh(mesh.vertices, mesh.indices);
    AddRoadLooks(road, mesh, area.roads[index].width, surface);
    return road;
  }

  // Metres of path past a surface `surfaceMetres` long: more than the share of a path a rider
  // never reaches, with room for its ground ray to miss.
  static float Overrun(float surfaceMetres) { return 3 + surfaceMetres * 0.012f; }

  // A child of the placement's road, standing where the placement says; nullptr when the area
  // has no such road (the reader keeps placements on roads that exist).
  GameObject* OnRoad(std::string name, const levels::RoadPlacement& at) {
    GameObject* road = RoadObject(at.road);
    const auto placement = levels::PlaceInArea(root, at);
    if (road == nullptr || !placement) {
      engine::Log::Error("The area {0} places {1} on road {2}, which it lacks", area.areaId, name, at.road);
      return nullptr;
    }
    auto& object = Child(*road, std::move(name));
    object.transform().SetPosition(placement->position);
    object.transform().SetRotation(placement->rotation);
    return &object;
  }

  // A box standing on the road at the object's place: in the road's frame x points down, y
  // across and z along.
  static engine::BoxCollider& Volume(GameObject& object, const levels::AreaObjectData& data, bool trigger) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({data.height, data.width, data.depth});
    box.SetCenter({-data.height * 0.5f, 0, 0});
    box.SetTrigger(trigger);
    return box;
  }

  template <class T>
  T& TriggerObject(GameObject& object, const levels::AreaObjectData& data, int layer) {
    object.SetLayer(layer);
    Volume(object, data, true);
    auto& source = object.AddComponent<TriggerSource>();
    auto& obstacle = object.AddComponent<T>();
    obstacle.triggerSource = &source;
    return obstacle;
  }

  static AdditionalSpeed SpeedOf(const levels::AdditionalSpeedData& data) {
    return {data.finalAdditionalSpeed, data.toFinalSpeed, data.fromFinalSpeed, data.affectDuration};
  }

  void AddObject(const levels::AreaObjectData& data, std::size_t number) {
    using Kind = levels::AreaObjectKind;
    GameObject* object = OnRoad(fmt::format("{}_{}", levels::NameOf(data.kind), number), data.at);
    if (object == nullptr) return;
    switch (data.kind) {
      case Kind::SpeedBooster:
        TriggerObject<AdditionalSpeedApplier>(*object, data, Layers::LevelTrigger).additionalSpeed =
            SpeedOf(data.additionalSpeed);
        break;
      case Kind::Fan:
        TriggerObject<FanObstacle>(*object, data, Layers::LevelTrigger).additionalSpeed = SpeedOf(data.additionalSpeed);
        break;
      case Kind::FailingObstacle:
        TriggerObject<LevelFailingObstacle>(*object, data, Layers::Obstacle);
        break;
      case Kind::TrickZone:
        TriggerObject<TrickPreparer>(*object, data, Layers::LevelTrigger);
        break;
      case Kind::Finish:
        TriggerObject<Finish>(*object, data, Layers::LevelTrigger);
        break;
      case Kind::Boxes:
        AddBoxes(*object, data);
        break;
    }
    AddObjectLooks(*object, data);
  }

  // The stack's trigger, and its boxes side by side across the road and stacked up.
  void AddBoxes(GameObject& object, const levels::AreaObjectData& data) {
    auto& boxes = TriggerObject<Boxes>(object, data, Layers::LevelTrigger);
    boxes.destroyTime = data.destroyTime;
    const int perRow = std::max(1, static_cast<int>(data.width / std::max(data.depth, 0.1f)));
    const float side = std::min(data.width / static_cast<float>(perRow), data.depth);
    for (int i = 0; i < data.boxCount; ++i) {
      auto& child = Child(object, fmt::format("Box_{}", i + 1));
      child.SetLayer(Layers::Obstacle);
      const int row = i / perRow;
      const int column = i % perRow;
      child.transform().SetLocalPosition(
          {-(static_cast<float>(row) + 0.5f) * side, (static_cast<float>(column) + 0.5f) * side - data.width * 0.5f, 0});
      child.AddComponent<engine::BoxCollider>().SetSize({side, side, side});
      auto& body = child.AddComponent<engine::Rigidbody>();
      body.SetKinematic(true);
      AddBoxLooks(child, side);
      auto& box = child.AddComponent<Box>();
      box.rb = &body;
      box.withAllLayer = Layers::WithAll;
      boxes.boxes.emplace_back(&box);
    }
  }

  // A failing volume under every road: a rider who falls off dies there.
  void AddAbyss() {
    const auto abyss = levels::AbyssOf(area);
    if (!abyss) return;
    auto& object = Child(root, "Abyss");
    object.SetLayer(Layers::Obstacle);
    object.transform().SetPosition(abyss->center);
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.SetSize(abyss->size);
    volume.SetTrigger(true);
    auto& source = object.AddComponent<TriggerSource>();
    object.AddComponent<LevelFailingObstacle>().triggerSource = &source;
  }

  // The lights' housing, then its lamps, dark until the count-down lights them: amber, the last
  // to light green. The lamps light from the last child to the first, so the first is at the
  // bottom and the light runs down to the green, as a start light's does; they face the riders
  // coming up the road, stacked in the head on top of the housing's pole (as many as fit).
  TrafficLightsCountDown* AddLights(const levels::TrafficLightsData& data) {
    GameObject* object = OnRoad("TrafficLights", data.at);
    if (object == nullptr) return nullptr;
    const auto dark = std::make_shared<engine::Material>(engine::Material{"LampOff", {0.15f, 0.15f, 0.15f, 1}, {}});
    auto& housing = AddUprightChild(*object, "Housing").AddComponent<engine::MeshRenderer>();
    housing.SetMesh(std::string(Meshes::TrafficLightsHousing));
    housing.SetMaterial(Looks().lightsHousing);
    constexpr float kHeadBottom = 2.7f, kHeadHeight = 1.65f, kLampPitch = 0.55f;  // metres
    const float pitch = std::min(kLampPitch, kHeadHeight / static_cast<float>(data.lights));
    for (int i = 0; i < data.lights; ++i) {
      GameObject& lampObject = AddUprightChild(*object, fmt::format("Lamp_{}", i + 1));
      // Up is -x in the road's frame; the head's front is 0.2 m towards the riders.
      lampObject.transform().SetLocalPosition({-(kHeadBottom + pitch * (static_cast<float>(i) + 0.5f)), 0, -0.21f});
      lampObject.transform().SetLocalScale(Vector3::One() * (pitch / kLampPitch));
      auto& lamp = lampObject.AddComponent<engine::MeshRenderer>();
      lamp.SetMesh(std::string(Meshes::TrafficLightsLamp));
      lamp.SetMaterial(dark);
    }
    auto& lights = object->AddComponent<TrafficLightsCountDown>();
    const engine::Color amber{1, 0.6f, 0.1f, 1};
    const engine::Color green{0.2f, 1, 0.3f, 1};
    for (int i = 0; i < data.lights; ++i) {
      const bool last = i == data.lights - 1;
      lights.materials.push_back(
          std::make_shared<engine::Material>(engine::Material{last ? "LampGreen" : "LampAmber", last ? green : amber,
                                                              last ? green : amber}));
    }
    return &lights;
  }

  GameObject& root;
  const levels::AreaData& area;
};

}  // namespace

void RaceAreaDresser::Dress(engine::GameObject& areaRoot, const levels::AreaData& area) const {
  Dressing(areaRoot, area).Build();
}

}  // namespace content
