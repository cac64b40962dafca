#pragma once

// An area file: one level area as a designer writes it, at resources/Levels/Generated/<areaId>.json
// (tools/generate_areas.py writes the shipped ones).
//
//   {
//     "areaId": "Area_3",
//     "roads": [
//       {"points": [[0, 0, 0], [0, 0, 40.5], [3, -1, 80]], "width": 8},
//       {"points": [[3, -5, 95], [3, -5, 150]], "width": 9.5}
//     ],
//     "objects": [
//       {"kind": "speedBooster", "road": 0, "distance": 20, "offset": -1.5,
//        "depth": 2, "width": 3, "height": 1,
//        "additionalSpeed": {"finalAdditionalSpeed": 6, "toFinalSpeed": 12, "fromFinalSpeed": 6,
//                            "affectDuration": 1}},
//       {"kind": "fan", "road": 1, "distance": 10, "offset": 0, "depth": 6, "width": 9.5,
//        "height": 4, "finalAdditionalSpeed": 30},
//       {"kind": "boxes", "road": 1, "distance": 30, "offset": 2, "depth": 1.5, "width": 1.5,
//        "height": 3, "boxCount": 4, "destroyTime": 5},
//       {"kind": "finish", "road": 1, "distance": 50, "offset": 0, "depth": 2, "width": 9.5,
//        "height": 4}
//     ],
//     "playerSpawner": {"road": 0, "distance": 2, "offset": 0},
//     "botSpawners": [{"road": 0, "distance": 2, "offset": -2, "botId": 0, "template": "Riders/Bot_2"}],
//     "environments": [{"name": "Meadow"}],
//     "startCamera": {"position": [0, 4, -8], "lookAt": [0, 0, 6]},
//     "trafficLights": {"road": 0, "distance": 6, "offset": 5, "lights": 3},
//     "abyss": {"margin": 30, "depth": 12}
//   }
//
// - "areaId" (text) must equal the file's name; a file under another name is malformed.
// - "roads" (array, may be empty): each road is "points", its control points in order, each
//   [x, y, z] in metres in the area's space (at least two distinct points), and "width", metres,
//   above 0. A smooth path runs through the points; riders ride it from the first to the last.
// - A placement on a road is "road" (index into "roads", from 0), "distance" (metres along the
//   road from its start) and "offset" (metres across it, positive to the rider's right).
// - "objects": placements with a size ("depth" along the road, "width" across it, "height", metres,
//   each above 0) and a "kind": "speedBooster" (its "additionalSpeed" record), "fan" (the sideways
//   drift "finalAdditionalSpeed"), "failingObstacle", "trickZone", "boxes" ("boxCount" from 1,
//   "destroyTime" seconds, at least 0) or "finish".
// - "playerSpawner": a placement; "botSpawners": placements with "botId" (index into the race's
//   bots, from 0) and an optional "template" (a bot template path; without it the race picks one).
// - "environments": the named dressings ("name", text) of which the race shows one.
// - "startCamera": "position" and "lookAt", points in the area's space.
// - "trafficLights": a placement (beside the road is fine) and "lights", from 1, default 3.
// - "abyss": the failing volume under every road, derived (AbyssOf below): the roads' horizontal
//   bounds grown by "margin" on every side, its top "depth" below the lowest road point.
// - The race members may be left out (an area of roads only still loads, as tests and tools use
//   it); the levels validator rejects a shipped area that lacks what a race needs. Every member
//   that is there is checked, and inside a record every member the game reads is required, so a
//   misspelt one is an error. Members the game does not read (designer notes) are ignored.
// - Counts, coordinates and the length of road are capped (kMax* below) so a hostile file cannot
//   make the game build without end.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector3.h"

namespace levels {

inline constexpr std::size_t kMaxRoads = 256;
inline constexpr std::size_t kMaxRoadPoints = 10000;  // per road
inline constexpr std::size_t kMaxObjects = 4096;
inline constexpr std::size_t kMaxBotSpawners = 64;
inline constexpr std::size_t kMaxEnvironments = 64;
inline constexpr std::size_t kMaxNameLength = 256;  // environment names and template paths
inline constexpr int kMaxLights = 16;
inline constexpr int kMaxBoxes = 256;  // per box stack
inline constexpr float kMaxCoordinate = 100000;  // metres from the area's origin, any axis
// Metres of road an area may hold, its roads' control points joined by straight lines: a road
// is built as a vertex every quarter metre.
inline constexpr float kMaxRoadsLength = 50000;
inline constexpr float kAbyssThickness = 20;  // metres: no falling rider crosses it in one step

struct RoadData {
  std::vector<engine::Vector3> points;  // control points, metres
  float width = 0;  // metres
};

// Where a thing stands on a road.
struct RoadPlacement {
  int road = 0;         // index into AreaData::roads
  float distance = 0;   // metres along the road from its start
  float offset = 0;     // metres across the road, positive to the rider's right
};

// A timed change of a rider's speed, as the race's AdditionalSpeed record holds it.
struct AdditionalSpeedData {
  float finalAdditionalSpeed = 0;  // extra speed to reach
  float toFinalSpeed = 0;          // change per second on the way there
  float fromFinalSpeed = 0;        // change per second on the way back to 0
  float affectDuration = 0;        // seconds held at finalAdditionalSpeed
};

enum class AreaObjectKind { SpeedBooster, Fan, FailingObstacle, TrickZone, Boxes, Finish };

// The kind's name in area files ("speedBooster").
std::string_view NameOf(AreaObjectKind kind);

struct AreaObjectData {
  AreaObjectKind kind = AreaObjectKind::FailingObstacle;
  RoadPlacement at;
  float depth = 0;   // metres along the road
  float width = 0;   // metres across it
  float height = 0;  // metres
  AdditionalSpeedData additionalSpeed;  // boosters; fans fill finalAdditionalSpeed only
  int boxCount = 0;        // box stacks
  float destroyTime = 0;   // box stacks: seconds from setting loose to removal
};

struct BotSpawnerData {
  RoadPlacement at;
  int botId = 0;             // index into the race's bots
  std::string botTemplate;   // a fixed bot template path; empty for the race's pick
};

struct EnvironmentData {
  std::string name;
};

struct StartCameraData {
  engine::Vector3 position;  // area space, metres
  engine::Vector3 lookAt;    // area space, metres
};

struct TrafficLightsData {
  RoadPlacement at;
  int lights = 3;
};

struct AbyssData {
  float margin = 0;  // metres beyond the roads' horizontal bounds
  float depth = 0;   // metres from the lowest road point down to the volume's top
};

// A box in the area's space, metres.
struct AreaBox {
  engine::Vector3 center;
  engine::Vector3 size;
};

struct AreaData {
  AreaData() = default;
  // An area of roads only, as tests and tools make them.
  AreaData(std::string id, std::vector<RoadData> roadList) : areaId(std::move(id)), roads(std::move(roadList)) {}

  std::string areaId;
  std::vector<RoadData> roads;
  std::vector<AreaObjectData> objects;
  std::optional<RoadPlacement> playerSpawner;
  std::vector<BotSpawnerData> botSpawners;
  std::vector<EnvironmentData> environments;
  std::optional<StartCameraData> startCamera;
  std::optional<TrafficLightsData> trafficLights;
  std::optional<AbyssData> abyss;
};

// The area `json` describes, for the file named `areaId`. Throws engine::JsonReadError naming
// where the file went wrong ("roads[1].width: expected number, found string \"wide\"").
AreaData ReadArea(const nlohmann::ordered_json& json, std::string_view areaId);

// The abyss volume of `area`, from its roads' control points (a smooth path strays little from
// them; the margin covers it); nothing without an abyss or roads.
std::optional<AreaBox> AbyssOf(const AreaData& area);

}  // namespace levels
