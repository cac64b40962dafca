#pragma once

#include <cstdint>
#include <type_traits>
#include <string_view>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/json_read_error.h"

namespace engine {

// Runs `read`; a JsonReadError it raises comes out naming `step` (a member or "[index]") in its path.
template <class Read>
void ReadWithin(std::string_view step, Read&& read) {
  try {
    read();
  } catch (const JsonReadError& error) {
    throw error.Within(step);
  }
}

inline void ReadBoolean(const nlohmann::ordered_json& json, bool& value) {
  if (!json.is_boolean()) ThrowWrongKind("boolean", json);
  value = json.get<bool>();
}

template <class T>
void ReadFloating(const nlohmann::ordered_json& json, T& value) {
  if (!json.is_number()) ThrowWrongKind("number", json);
  value = json.get<T>();
}

// Reads a JSON integer into T, refusing other kinds and values T cannot hold.
template <class T>
void ReadInteger(const nlohmann::ordered_json& json, T& value) {
  if (!json.is_number_integer()) ThrowWrongKind("integer", json);
  const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                              : std::in_range<T>(json.get<std::int64_t>());
  if (!fits) throw JsonReadError({}, fmt::format("{0} does not fit a {1}-bit integer", json.dump(), 8 * sizeof(T)));
  value = json.get<T>();
}

// A boolean, integer or floating-point value, each from its own JSON kind.
template <class T>
  requires std::is_arithmetic_v<T>
void ReadScalar(const nlohmann::ordered_json& json, T& value) {
  if constexpr (std::is_same_v<T, bool>)
    ReadBoolean(json, value);
  else if constexpr (std::is_integral_v<T>)
    ReadInteger(json, value);
  else
    ReadFloating(json, value);
}

}  // namespace engine
