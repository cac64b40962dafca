#pragma once

// The rules save values are written and read by (the save serializer's rules):
// - a record (a type with JsonMembers(), engine/json/json_members.h) is an object of its declared
//   members in declaration order; a member whose value is null (an empty optional) is left out;
//   reading matches names exactly, ignores undeclared members and "$type", and keeps the
//   record's defaults for members that are absent or null;
// - enumerations are written and read by their names (EnumNames, found by argument lookup);
// - a date-time (SaveTime) is written as {"$date": milliseconds}, which the BSON codec stores
//   as the UTC date-time type; reading takes that form or ISO 8601 UTC text
//   ("2026-12-01T10:00:00Z"), the form a date-time has in JSON text;
// - lists are arrays and read from an array or from {"$type": ..., "$values": [...]}; maps with
//   text keys are objects.
// Every save class is its member's declared class, so nothing written needs "$type".
// A value of the wrong JSON kind is a SaveReadError naming where it is.
// This brings in all of nlohmann/json: include it only in .cpp files.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/json_collections.h"
#include "engine/json/json_members.h"
#include "engine/json/json_scalars.h"
#include "engine/json/json_shape.h"
#include "saves/format/save_time.h"
#include "saves/model/save_read_error.h"

namespace saves::save_json {

using Json = nlohmann::ordered_json;

using engine::ReadWithin;
using engine::ThrowWrongKind;
using engine::json_shape::IsOptional;
using engine::json_shape::IsTextMap;
using engine::json_shape::IsVector;
using engine::json_shape::NamedEnum;
using engine::json_shape::Record;

Json WriteTime(SaveTime time);
SaveTime ReadTime(const Json& json);

template <class T>
Json Write(const T& value);
template <class T>
void Read(const Json& json, T& value);

template <Record T>
Json WriteRecord(const T& record) {
  Json object = Json::object();
  std::apply(
      [&](const auto&... declared) {
        (
            [&] {
              Json member = Write(record.*declared.pointer);
              if (!member.is_null()) object[std::string(declared.name)] = std::move(member);
            }(),
            ...);
      },
      T::JsonMembers());
  return object;
}

template <class T>
Json Write(const T& value) {
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (NamedEnum<T>) {
    for (const auto& named : EnumNames(T{}))
      if (named.value == value) return Json(std::string(named.name));
    throw std::invalid_argument(fmt::format("{0} has no name", static_cast<long long>(value)));
  } else if constexpr (std::is_same_v<T, SaveTime>) {
    return WriteTime(value);
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : Json();
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(Write(element));
    return array;
  } else if constexpr (IsTextMap<T>::value) {
    // Appended: the keys are distinct, and a lookup per key would make this quadratic.
    Json::object_t object;
    object.reserve(value.size());
    for (const auto& [key, element] : value) object.emplace_back(key, Write(element));
    return Json(std::move(object));
  } else if constexpr (Record<T>) {
    return WriteRecord(value);
  } else {
    static_assert(Record<T>, "a save cannot hold this type: declare JsonMembers() or EnumNames()");
  }
}

template <class T, class C, class M>
bool ReadIfNamed(const engine::JsonMember<C, M>& declared, const std::string& name, const Json& json, T& record) {
  if (declared.name != name) return false;
  ReadWithin(declared.name, [&] { Read(json, record.*declared.pointer); });
  return true;
}

template <Record T>
void ReadRecord(const Json& json, T& record) {
  if (!json.is_object()) ThrowWrongKind("object", json);
  for (auto member = json.begin(); member != json.end(); ++member) {
    if (member->is_null()) continue;
    std::apply([&](const auto&... declared) { (ReadIfNamed(declared, member.key(), *member, record) || ...); },
               T::JsonMembers());
  }
}

template <class T>
void ReadEnum(const Json& json, T& value) {
  if (!json.is_string()) ThrowWrongKind("string", json);
  const auto& text = json.get_ref<const std::string&>();
  for (const auto& named : EnumNames(T{}))
    if (named.name == text) {
      value = named.value;
      return;
    }
  throw SaveReadError({}, fmt::format("\"{0}\" is not a name of the enumeration", text));
}

template <class T>
void ReadElements(const Json& json, std::vector<T>& list) {
  const Json& array = json.is_object() && json.contains("$values") ? json["$values"] : json;
  if (!array.is_array()) ThrowWrongKind("array", json);
  engine::ReadArray(array, list, [](const Json& element, T& value) { Read(element, value); });
}

template <class T>
void ReadEntries(const Json& json, std::map<std::string, T>& map) {
  if (!json.is_object()) ThrowWrongKind("object", json);
  engine::ReadObject(
      json, map, [](const Json& member, T& value) { Read(member, value); },
      [](const std::string& key) { return key == "$type"; });
}

template <class T>
void Read(const Json& json, T& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    engine::ReadScalar(json, value);
  } else if constexpr (NamedEnum<T>) {
    ReadEnum(json, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) ThrowWrongKind("string", json);
    value = json.get<std::string>();
  } else if constexpr (std::is_same_v<T, SaveTime>) {
    value = ReadTime(json);
  } else if constexpr (IsOptional<T>::value) {
    engine::ReadOptional(json, value, [](const Json& present, typename T::value_type& read) { Read(present, read); });
  } else if constexpr (IsVector<T>::value) {
    ReadElements(json, value);
  } else if constexpr (IsTextMap<T>::value) {
    ReadEntries(json, value);
  } else if constexpr (Record<T>) {
    ReadRecord(json, value);
  } else {
    static_assert(Record<T>, "a save cannot hold this type: declare JsonMembers() or EnumNames()");
  }
}

}  // namespace saves::save_json
