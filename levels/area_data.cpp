/*
 * Builds an AreaData from a parsed area file, and derives the abyss box from one. ReadArea hands
 * each member to a reader for its record, and these end in a few scalar readers that check type
 * and range. A failed check throws JsonReadError with an empty path, and the ReadWithin calls
 * around it supply the member names and element indexes, so the first error ends the read. Roads
 * must be read before the records placed on them, because their count bounds every road index.
 */
#include "levels/area_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/json_read_error.h"
#include "engine/json/json_scalars.h"

namespace levels {
namespace {

using Json = nlohmann::ordered_json;
using engine::JsonReadError;
using engine::ReadWithin;
using engine::ThrowWrongKind;

// ReadKind goes through this table from name to kind, NameOf from kind to name. A kind without a
// row could not be read from a file and would be printed as "unknown".
constexpr std::array<std::pair<AreaObjectKind, std::string_view>, 6> kKindNames{{
    {AreaObjectKind::SpeedBooster, "speedBooster"},
    {AreaObjectKind::Fan, "fan"},
    {AreaObjectKind::FailingObstacle, "failingObstacle"},
    {AreaObjectKind::TrickZone, "trickZone"},
    {AreaObjectKind::Boxes, "boxes"},
    {AreaObjectKind::Finish, "finish"},
}};

// Reads the member `name` of `object` with `read`; a missing member is an error.
template <class Read>
void ReadMember(const Json& object, const char* name, Read&& read) {
  ReadWithin(name, [&] {
    const auto found = object.find(name);
    // find also gives end() on a value that is no object, so without an earlier ExpectObject a
    // string in place of a road would be reported as a missing member.
    if (found == object.end()) throw JsonReadError({}, "missing");
    read(*found);
  });
}

// Reads the member `name` of `object` with `read` when it is there.
template <class Read>
void ReadOptionalMember(const Json& object, const char* name, Read&& read) {
  // Presence counts, not the value: "abyss": null still goes to `read` and is refused, while a
  // file without "abyss" is fine.
  if (object.contains(name)) ReadMember(object, name, std::forward<Read>(read));
}

void ExpectObject(const Json& json) {
  if (!json.is_object()) ThrowWrongKind("object", json);
}

// Reads every element of the array `json` with `read(element)`; more than `limit` is an error.
template <class T, class Read>
std::vector<T> ReadElements(const Json& json, std::size_t limit, Read&& read) {
  if (!json.is_array()) ThrowWrongKind("array", json);
  // Checked before anything is reserved or read, so an oversized array is refused at once. Exactly
  // `limit` elements still pass.
  if (json.size() > limit)
    throw JsonReadError({}, fmt::format("{0} elements, more than the {1} allowed", json.size(), limit));
  std::vector<T> elements;
  elements.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i)
    ReadWithin(fmt::format("[{0}]", i), [&] { elements.push_back(read(json[i])); });
  return elements;
}

float ReadFiniteNumber(const Json& json) {
  float value = 0;
  engine::ReadFloating(json, value);
  // NaN would slip through the callers' range checks, since `value < lowest` and `value <= 0` are
  // both false for it. Stopping it here, with infinity, lets them compare plainly.
  if (!std::isfinite(value)) throw JsonReadError({}, fmt::format("{0} is out of range", json.dump()));
  return value;
}

float ReadAtLeast(const Json& json, float lowest) {
  const float value = ReadFiniteNumber(json);
  // The bound itself passes: with `lowest` 0, 0 is accepted and -0.5 refused.
  if (value < lowest) throw JsonReadError({}, fmt::format("expected at least {0}, found {1}", lowest, json.dump()));
  return value;
}

float ReadPositive(const Json& json) {
  const float value = ReadFiniteNumber(json);
  if (value <= 0) throw JsonReadError({}, fmt::format("expected a number above 0, found {0}", json.dump()));
  return value;
}

int ReadIntegerIn(const Json& json, int lowest, int highest) {
  int value = 0;
  engine::ReadInteger(json, value);
  if (value < lowest || value > highest)
    throw JsonReadError({}, fmt::format("expected {0} to {1}, found {2}", lowest, highest, value));
  return value;
}

std::string ReadText(const Json& json) {
  if (!json.is_string()) ThrowWrongKind("string", json);
  const auto& text = json.get_ref<const std::string&>();
  // Refusing empty text lets an empty BotSpawnerData::botTemplate mean that the file gave none.
  if (text.empty()) throw JsonReadError({}, "expected a text, found an empty one");
  if (text.size() > kMaxNameLength)
    throw JsonReadError({}, fmt::format("{0} characters, more than the {1} allowed", text.size(), kMaxNameLength));
  return text;
}

float ReadCoordinate(const Json& json) {
  const float value = ReadFiniteNumber(json);
  if (std::abs(value) > kMaxCoordinate)
    throw JsonReadError({}, fmt::format("{0} lies beyond {1} metres from the origin", json.dump(), kMaxCoordinate));
  return value;
}

engine::Vector3 ReadPoint(const Json& json) {
  if (!json.is_array()) ThrowWrongKind("array", json);
  // ReadElements bounds the count only from above, so the exact count is checked here; [1, 2]
  // would otherwise leave coordinates[2] beyond the end of the vector.
  if (json.size() != 3) throw JsonReadError({}, fmt::format("expected 3 coordinates, found {0}", json.size()));
  const auto coordinates = ReadElements<float>(json, 3, ReadCoordinate);
  return {coordinates[0], coordinates[1], coordinates[2]};
}

// Sums the straight lines between neighbouring control points: [0, 0, 0], [0, 0, 40] and [30, 0,
// 80] give 40 + 50 = 90. Fewer than two points give 0.
float ChordLength(const RoadData& road) {
  float length = 0;
  for (std::size_t i = 1; i < road.points.size(); ++i) length += engine::Vector3::Distance(road.points[i - 1], road.points[i]);
  return length;
}

RoadData ReadRoad(const Json& json) {
  ExpectObject(json);
  RoadData road;
  ReadMember(json, "points", [&](const Json& points) {
    road.points = ReadElements<engine::Vector3>(points, kMaxRoadPoints, ReadPoint);
    // points[0] is read only while there are points to compare, so an empty array is no problem:
    // any_of gives false and the road is refused. Repeats are allowed if one point differs: A, A,
    // B passes, A, A does not.
    const auto differs = [&](const engine::Vector3& point) { return point != road.points[0]; };
    const bool distinct = std::any_of(road.points.begin(), road.points.end(), differs);
    if (!distinct) throw JsonReadError({}, "expected at least two distinct points");
  });
  ReadMember(json, "width", [&](const Json& width) {
    road.width = ReadFiniteNumber(width);
    if (road.width <= 0) throw JsonReadError({}, fmt::format("expected a width above 0, found {0}", width.dump()));
  });
  return road;
}

// Reads the placement members of `json`; "road" must name one of `roadCount` roads.
RoadPlacement ReadPlacement(const Json& json, std::size_t roadCount) {
  // ReadObject, ReadBotSpawner and ReadTrafficLights call this function before they read members
  // of their own, so this check covers them too.
  ExpectObject(json);
  RoadPlacement at;
  ReadMember(json, "road", [&](const Json& road) {
    // Without this case the error would speak of a range "0 to -1". With two roads the range is 0
    // to 1.
    if (roadCount == 0) throw JsonReadError({}, "the area has no roads");
    at.road = ReadIntegerIn(road, 0, static_cast<int>(roadCount) - 1);
  });
  // Only the lower bound is checked, as the smooth path has not been built here; BrokenAreaRules
  // compares the distance with the path's length.
  ReadMember(json, "distance", [&](const Json& distance) { at.distance = ReadAtLeast(distance, 0); });
  ReadMember(json, "offset", [&](const Json& offset) { at.offset = ReadFiniteNumber(offset); });
  return at;
}

AdditionalSpeedData ReadAdditionalSpeed(const Json& json) {
  ExpectObject(json);
  AdditionalSpeedData speed;
  // These three values may have either sign; only the duration has a lower bound.
  ReadMember(json, "finalAdditionalSpeed", [&](const Json& value) { speed.finalAdditionalSpeed = ReadFiniteNumber(value); });
  ReadMember(json, "toFinalSpeed", [&](const Json& value) { speed.toFinalSpeed = ReadFiniteNumber(value); });
  ReadMember(json, "fromFinalSpeed", [&](const Json& value) { speed.fromFinalSpeed = ReadFiniteNumber(value); });
  ReadMember(json, "affectDuration", [&](const Json& value) { speed.affectDuration = ReadAtLeast(value, 0); });
  return speed;
}

AreaObjectKind ReadKind(const Json& json) {
  if (!json.is_string()) ThrowWrongKind("string", json);
  for (const auto& [kind, name] : kKindNames)
    if (json.get_ref<const std::string&>() == name) return kind;
  throw JsonReadError({}, fmt::format("unknown kind {0}", json.dump()));
}

AreaObjectData ReadObject(const Json& json, std::size_t roadCount) {
  AreaObjectData object;
  object.at = ReadPlacement(json, roadCount);
  ReadMember(json, "kind", [&](const Json& kind) { object.kind = ReadKind(kind); });
  ReadMember(json, "depth", [&](const Json& value) { object.depth = ReadPositive(value); });
  ReadMember(json, "width", [&](const Json& value) { object.width = ReadPositive(value); });
  ReadMember(json, "height", [&](const Json& value) { object.height = ReadPositive(value); });
  // Each kind requires just its own members. Others stay unread and their fields keep the
  // defaults, so a "boxCount" on a fan is ignored. The kind must have been read by now.
  switch (object.kind) {
    case AreaObjectKind::SpeedBooster:
      ReadMember(json, "additionalSpeed", [&](const Json& value) { object.additionalSpeed = ReadAdditionalSpeed(value); });
      break;
    case AreaObjectKind::Fan:
      // A fan has this number directly on the object, not inside an "additionalSpeed" record.
      ReadMember(json, "finalAdditionalSpeed",
                 [&](const Json& value) { object.additionalSpeed.finalAdditionalSpeed = ReadFiniteNumber(value); });
      break;
    case AreaObjectKind::Boxes:
      ReadMember(json, "boxCount", [&](const Json& value) { object.boxCount = ReadIntegerIn(value, 1, kMaxBoxes); });
      ReadMember(json, "destroyTime", [&](const Json& value) { object.destroyTime = ReadAtLeast(value, 0); });
      break;
    case AreaObjectKind::FailingObstacle:
    case AreaObjectKind::TrickZone:
    case AreaObjectKind::Finish:
      break;
  }
  return object;
}

BotSpawnerData ReadBotSpawner(const Json& json, std::size_t roadCount) {
  BotSpawnerData spawner;
  spawner.at = ReadPlacement(json, roadCount);
  ReadMember(json, "botId", [&](const Json& value) {
    // With 64 spawners allowed, ids run from 0 to 63. The number of bots in a race is not known
    // here; BrokenAreaRules checks the ids against it.
    spawner.botId = ReadIntegerIn(value, 0, static_cast<int>(kMaxBotSpawners) - 1);
  });
  ReadOptionalMember(json, "template", [&](const Json& value) { spawner.botTemplate = ReadText(value); });
  return spawner;
}

EnvironmentData ReadEnvironment(const Json& json) {
  ExpectObject(json);
  EnvironmentData environment;
  ReadMember(json, "name", [&](const Json& value) { environment.name = ReadText(value); });
  return environment;
}

StartCameraData ReadStartCamera(const Json& json) {
  ExpectObject(json);
  StartCameraData camera;
  ReadMember(json, "position", [&](const Json& value) { camera.position = ReadPoint(value); });
  ReadMember(json, "lookAt", [&](const Json& value) { camera.lookAt = ReadPoint(value); });
  if (camera.position == camera.lookAt) throw JsonReadError({}, "the camera looks at its own position");
  return camera;
}

TrafficLightsData ReadTrafficLights(const Json& json, std::size_t roadCount) {
  TrafficLightsData lights;
  lights.at = ReadPlacement(json, roadCount);
  ReadOptionalMember(json, "lights", [&](const Json& value) { lights.lights = ReadIntegerIn(value, 1, kMaxLights); });
  return lights;
}

AbyssData ReadAbyss(const Json& json) {
  ExpectObject(json);
  AbyssData abyss;
  ReadMember(json, "margin", [&](const Json& value) { abyss.margin = ReadAtLeast(value, 0); });
  ReadMember(json, "depth", [&](const Json& value) { abyss.depth = ReadAtLeast(value, 0); });
  return abyss;
}

}  // namespace

std::string_view NameOf(AreaObjectKind kind) {
  for (const auto& [known, name] : kKindNames)
    if (known == kind) return name;
  return "unknown";
}

AreaData ReadArea(const Json& json, std::string_view areaId) {
  ExpectObject(json);
  AreaData area;
  ReadMember(json, "areaId", [&](const Json& id) {
    if (!id.is_string()) ThrowWrongKind("string", id);
    area.areaId = id.get<std::string>();
    if (area.areaId != areaId)
      throw JsonReadError({}, fmt::format("\"{0}\" differs from the file's name \"{1}\"", area.areaId, areaId));
  });
  ReadMember(json, "roads", [&](const Json& roads) {
    area.roads = ReadElements<RoadData>(roads, kMaxRoads, ReadRoad);
    // The cap is on all roads together: two of 30000 metres are refused although each would pass
    // alone. The point counts do not bound this, since two points can lie far apart.
    float length = 0;
    for (const auto& road : area.roads) length += ChordLength(road);
    if (length > kMaxRoadsLength)
      throw JsonReadError({}, fmt::format("{0:.0f} metres of road, more than the {1} allowed", length, kMaxRoadsLength));
  });
  // Must follow the reading of the roads: the readers below check each "road" index against it,
  // and a count of 0 would refuse every placement.
  const std::size_t roads = area.roads.size();
  ReadOptionalMember(json, "objects", [&](const Json& objects) {
    area.objects = ReadElements<AreaObjectData>(objects, kMaxObjects, [&](const Json& one) { return ReadObject(one, roads); });
  });
  ReadOptionalMember(json, "playerSpawner", [&](const Json& spawner) { area.playerSpawner = ReadPlacement(spawner, roads); });
  ReadOptionalMember(json, "botSpawners", [&](const Json& spawners) {
    area.botSpawners = ReadElements<BotSpawnerData>(spawners, kMaxBotSpawners,
                                                    [&](const Json& one) { return ReadBotSpawner(one, roads); });
  });
  ReadOptionalMember(json, "environments", [&](const Json& environments) {
    area.environments = ReadElements<EnvironmentData>(environments, kMaxEnvironments, ReadEnvironment);
  });
  ReadOptionalMember(json, "startCamera", [&](const Json& camera) { area.startCamera = ReadStartCamera(camera); });
  ReadOptionalMember(json, "trafficLights", [&](const Json& lights) { area.trafficLights = ReadTrafficLights(lights, roads); });
  ReadOptionalMember(json, "abyss", [&](const Json& abyss) { area.abyss = ReadAbyss(abyss); });
  return area;
}

std::optional<AreaBox> AbyssOf(const AreaData& area) {
  if (!area.abyss || area.roads.empty()) return std::nullopt;
  constexpr float kFar = std::numeric_limits<float>::max();
  // The corners start inverted, so the first point replaces every start value, even when all
  // coordinates are negative. At least one road must hold a point, which ReadRoad ensures for
  // areas read from files.
  engine::Vector3 low{kFar, kFar, kFar};
  engine::Vector3 high{-kFar, -kFar, -kFar};
  for (const auto& road : area.roads)
    for (const auto& point : road.points) {
      low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    }
  const float margin = area.abyss->margin;
  // Measured from the lowest point of all roads, so a high road has the volume further below it
  // than a low one.
  const float top = low.y - area.abyss->depth;
  // The centre lies half a thickness under the top, and the margin counts twice, once for each
  // side. With x from 0 to 3, z from 0 to 150, lowest y -5, margin 30 and depth 12, the top is at
  // -17, the centre (1.5, -27, 75) and the size (63, 20, 210).
  return AreaBox{{(low.x + high.x) / 2, top - kAbyssThickness / 2, (low.z + high.z) / 2},
                 {high.x - low.x + 2 * margin, kAbyssThickness, high.z - low.z + 2 * margin}};
}

}  // namespace levels
