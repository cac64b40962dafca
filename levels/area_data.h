#pragma once

// An area file: one level area as a designer writes it, at resources/Levels/Generated/<areaId>.json.
//
//   {
//     "areaId": "Area_3",
//     "roads": [
//       {"points": [[0, 0, 0], [0, 0, 40.5], [3, -1, 80]], "width": 8},
//       {"points": [[3, -5, 95], [3, -5, 150]], "width": 9.5}
//     ]
//   }
//
// - "areaId" (text) must equal the file's name; a file under another name is malformed.
// - "roads" (array, may be empty): each road is "points", its control points in order, each
//   [x, y, z] in metres in the area's space (at least two distinct points), and "width", metres,
//   above 0. A smooth path runs through the points; riders ride it from the first to the last.
// - Members the game does not read are ignored, as configuration records ignore theirs: the race's
//   members (objects along roads, spawners, lights, environments, the start camera) and designer
//   notes may sit in a file before the build reads them. Every member the game reads is required
//   and checked, so a misspelt one is still an error.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector3.h"

namespace levels {

struct RoadData {
  std::vector<engine::Vector3> points;  // control points, metres
  float width = 0;  // metres
};

struct AreaData {
  std::string areaId;
  std::vector<RoadData> roads;
};

// The area `json` describes, for the file named `areaId`. Throws engine::JsonReadError naming
// where the file went wrong ("roads[1].width: expected number, found string \"wide\"").
AreaData ReadArea(const nlohmann::ordered_json& json, std::string_view areaId);

}  // namespace levels
