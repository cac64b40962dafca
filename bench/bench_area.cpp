#include "bench/bench_area.h"

namespace bench {
namespace {

constexpr int kRoads = 3;
constexpr float kRoadLength = 600;  // metres along z
constexpr float kRoadWidth = 24;    // metres: eight riders abreast with room to dodge
constexpr float kFlightGap = 15;    // metres along z between a road's end and the next one's start
constexpr float kFlightDrop = 6.5f; // metres down to the next road: caught at 15 m/s
constexpr int kRidersAbreast = 8;
constexpr int kSlots = 64;
constexpr float kLaneSpacing = 2.5f;  // metres across
constexpr float kRowSpacing = 4;      // metres along

levels::RoadData Road(int index) {
  const float startZ = index * (kRoadLength + kFlightGap);
  const float y = -index * kFlightDrop;
  levels::RoadData road;
  road.width = kRoadWidth;
  // Straight for the first and last 100 m, so the flights leave and land straight.
  for (const auto& [along, x] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {250.0f, 12.0f}, {400.0f, -12.0f},
                                 {500.0f, 0.0f}, {kRoadLength, 0.0f}})
    road.points.push_back({x, y, startZ + along});
  return road;
}

levels::AreaObjectData Object(levels::AreaObjectKind kind, int road, float distance, float offset, float depth,
                              float width, float height) {
  levels::AreaObjectData object;
  object.kind = kind;
  object.at = {road, distance, offset};
  object.depth = depth;
  object.width = width;
  object.height = height;
  return object;
}

void AddObjects(levels::AreaData& area) {
  using Kind = levels::AreaObjectKind;
  for (int road = 0; road < kRoads; ++road) {
    for (float offset : {-6.0f, 6.0f}) {
      auto booster = Object(Kind::SpeedBooster, road, 150, offset, 2, 3, 1);
      booster.additionalSpeed = {6, 12, 6, 1};
      area.objects.push_back(booster);
    }
    auto fan = Object(Kind::Fan, road, 300, 0, 6, 8, 4);
    fan.additionalSpeed.finalAdditionalSpeed = 2;
    area.objects.push_back(fan);
    // Box stacks at the edges, where the outer lanes meet them and the bots dodge.
    for (float offset : {-11.0f, 11.0f}) {
      auto boxes = Object(Kind::Boxes, road, 450, offset, 1.5f, 1.5f, 3);
      boxes.boxCount = 4;
      boxes.destroyTime = 5;
      area.objects.push_back(boxes);
    }
    area.objects.push_back(Object(Kind::TrickZone, road, kRoadLength - 20, 0, 4, kRoadWidth, 3));
  }
  area.objects.push_back(Object(Kind::Finish, kRoads - 1, kRoadLength - 10, 0, 2, kRoadWidth, 4));
}

}  // namespace

levels::AreaData BenchArea() {
  levels::AreaData area;
  area.areaId = "BenchArea";
  for (int road = 0; road < kRoads; ++road) area.roads.push_back(Road(road));
  AddObjects(area);
  auto slot = [](int index) {
    const float offset = (index % kRidersAbreast - (kRidersAbreast - 1) / 2.0f) * kLaneSpacing;
    return levels::RoadPlacement{0, 40 - kRowSpacing * static_cast<float>(index / kRidersAbreast), offset};
  };
  area.playerSpawner = slot(kRidersAbreast / 2);
  for (int index = 0, botId = 0; index < kSlots; ++index)
    if (index != kRidersAbreast / 2) area.botSpawners.push_back({slot(index), botId++, ""});
  area.environments.push_back({"Meadow"});
  area.startCamera = levels::StartCameraData{{0, 5, -10}, {0, 0, 20}};
  area.trafficLights = levels::TrafficLightsData{{0, 45, kRoadWidth / 2 + 1.5f}, 3};
  area.abyss = levels::AbyssData{30, 12};
  return area;
}

}  // namespace bench
