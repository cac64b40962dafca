#pragma once

#include <cstdint>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/json_read_error.h"

namespace engine {

// Reads a JSON integer into T, refusing other kinds and values T cannot hold.
template <class T>
void ReadInteger(const nlohmann::ordered_json& json, T& value) {
  if (!json.is_number_integer()) ThrowWrongKind("integer", json);
  const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                              : std::in_range<T>(json.get<std::int64_t>());
  if (!fits) throw JsonReadError({}, fmt::format("{0} does not fit a {1}-bit integer", json.dump(), 8 * sizeof(T)));
  value = json.get<T>();
}

}  // namespace engine
