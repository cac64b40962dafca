#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/json_scalars.h"

namespace engine {

// Reads each element of `array` (a JSON array) with `readOne(element, value)`, naming "[i]" in
// errors. `list` is replaced only once every element has been read.
template <class T, class ReadOne>
void ReadArray(const nlohmann::ordered_json& array, std::vector<T>& list, ReadOne&& readOne) {
  std::vector<T> read;
  read.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    T element{};
    ReadWithin(fmt::format("[{0}]", i), [&] { readOne(array[i], element); });
    read.push_back(std::move(element));
  }
  list = std::move(read);
}

// Reads each member of `object` (a JSON object) whose key `skip` does not refuse with
// `readOne(member, value)`, naming the key in errors; a repeated key keeps its last value. `map` is
// replaced only once every member has been read.
template <class T, class ReadOne, class Skip>
void ReadObject(const nlohmann::ordered_json& object, std::map<std::string, T>& map, ReadOne&& readOne, Skip&& skip) {
  std::map<std::string, T> read;
  for (auto entry = object.begin(); entry != object.end(); ++entry) {
    if (skip(entry.key())) continue;
    T value{};
    ReadWithin(entry.key(), [&] { readOne(*entry, value); });
    read.insert_or_assign(entry.key(), std::move(value));
  }
  map = std::move(read);
}

// Empty for a JSON null; otherwise the value `readOne(json, value)` reads.
template <class T, class ReadOne>
void ReadOptional(const nlohmann::ordered_json& json, std::optional<T>& value, ReadOne&& readOne) {
  if (json.is_null()) {
    value.reset();
    return;
  }
  T read{};
  readOne(json, read);
  value = std::move(read);
}

}  // namespace engine
