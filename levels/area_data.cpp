#include "levels/area_data.h"

#include <algorithm>
#include <cmath>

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

// Reads the member `name` of `object` with `read`; a missing member is an error.
template <class Read>
void ReadMember(const Json& object, const char* name, Read&& read) {
  ReadWithin(name, [&] {
    const auto found = object.find(name);
    if (found == object.end()) throw JsonReadError({}, "missing");
    read(*found);
  });
}

// Reads every element of the array `json` with `read(element)`.
template <class T, class Read>
std::vector<T> ReadElements(const Json& json, Read&& read) {
  if (!json.is_array()) ThrowWrongKind("array", json);
  std::vector<T> elements;
  for (std::size_t i = 0; i < json.size(); ++i)
    ReadWithin(fmt::format("[{0}]", i), [&] { elements.push_back(read(json[i])); });
  return elements;
}

float ReadFiniteNumber(const Json& json) {
  float value = 0;
  engine::ReadFloating(json, value);
  if (!std::isfinite(value)) throw JsonReadError({}, fmt::format("{0} is out of range", json.dump()));
  return value;
}

engine::Vector3 ReadPoint(const Json& json) {
  const auto coordinates = ReadElements<float>(json, ReadFiniteNumber);
  if (coordinates.size() != 3)
    throw JsonReadError({}, fmt::format("expected 3 coordinates, found {0}", coordinates.size()));
  return {coordinates[0], coordinates[1], coordinates[2]};
}

RoadData ReadRoad(const Json& json) {
  if (!json.is_object()) ThrowWrongKind("object", json);
  RoadData road;
  ReadMember(json, "points", [&](const Json& points) {
    road.points = ReadElements<engine::Vector3>(points, ReadPoint);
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

}  // namespace

AreaData ReadArea(const Json& json, std::string_view areaId) {
  if (!json.is_object()) ThrowWrongKind("object", json);
  AreaData area;
  ReadMember(json, "areaId", [&](const Json& id) {
    if (!id.is_string()) ThrowWrongKind("string", id);
    area.areaId = id.get<std::string>();
    if (area.areaId != areaId)
      throw JsonReadError({}, fmt::format("\"{0}\" differs from the file's name \"{1}\"", area.areaId, areaId));
  });
  ReadMember(json, "roads", [&](const Json& roads) { area.roads = ReadElements<RoadData>(roads, ReadRoad); });
  return area;
}

}  // namespace levels
