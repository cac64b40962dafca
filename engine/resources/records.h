#pragma once

// Typed settings records: JSON resources read into structs through the struct's from_json, found
// by argument-dependent lookup (or made with NLOHMANN_DEFINE_TYPE_* beside the struct). This
// brings in all of nlohmann/json: include it only where records are loaded.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"

namespace engine {
namespace detail {

// Throws the ResourceError for a record at `path` whose JSON did not convert.
[[noreturn]] void ThrowRecordError(const Resources& resources, std::string_view path,
                                   const nlohmann::json::exception& error);

}  // namespace detail

// The record at `path`; nullopt when missing. Throws ResourceError naming the file when the JSON
// is malformed or does not fit T (a wrong type, a missing key).
template <class T>
std::optional<T> LoadRecord(const Resources& resources, std::string_view path) {
  const std::optional<nlohmann::json> json = resources.LoadJson(path);
  if (!json) return std::nullopt;
  try {
    return json->template get<T>();
  } catch (const nlohmann::json::exception& error) {
    detail::ThrowRecordError(resources, path, error);
  }
}

// The records of the files directly inside `folder`, in the order of Resources::List.
template <class T>
std::vector<T> LoadAllRecords(const Resources& resources, std::string_view folder) {
  std::vector<T> records;
  for (const auto& path : resources.List(folder))
    if (auto record = LoadRecord<T>(resources, path)) records.push_back(std::move(*record));
  return records;
}

}  // namespace engine
