#include "engine/prefs/preferences_json.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <variant>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/resources/json_position.h"

namespace engine {
namespace {

using nlohmann::json;

// The JSON number for a float: its shortest text where that reads back as the same float, so
// the file shows 0.1 rather than 0.10000000149011612. Going through a double can round that
// text to a neighbour (7.038531e-26f does); those keep the float's exact value instead. The text
// is read back by the JSON reader, as the file will be (not every C++ library reads floating-point
// numbers with std::from_chars).
double JsonNumberFor(float value) {
  const json shortest = json::parse(fmt::format("{}", value), nullptr, /*allow_exceptions=*/false);
  const double number = shortest.is_number() ? shortest.get<double>() : 0.0;
  return static_cast<float>(number) == value ? number : static_cast<double>(value);
}

json Encode(const PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const float* number = std::get_if<float>(&value)) return JsonNumberFor(*number);
  return std::get<std::string>(value);
}

template <class Integer>
int ToInt(const std::string& key, Integer number) {
  if (std::in_range<int>(number)) return static_cast<int>(number);
  throw std::runtime_error(fmt::format("\"{}\" is {}, beyond an int", key, number));
}

PreferenceValue Decode(const std::string& key, const json& value) {
  // nlohmann keeps non-negative integers unsigned and negative ones signed.
  if (value.is_number_unsigned()) return ToInt(key, value.get<std::uint64_t>());
  if (value.is_number_integer()) return ToInt(key, value.get<std::int64_t>());
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (number >= -std::numeric_limits<float>::max() && number <= std::numeric_limits<float>::max())
      return static_cast<float>(number);
    throw std::runtime_error(fmt::format("\"{}\" is {}, beyond a float", key, value.dump()));
  }
  if (value.is_string()) return value.get<std::string>();
  throw std::runtime_error(
      fmt::format("\"{}\" is {}, not an int, a float or a text", key, value.type_name()));
}

}  // namespace

std::string EncodePreferences(const PreferenceValues& values) {
  json document = json::object();
  for (const auto& [key, value] : values) document[key] = Encode(value);
  return document.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

PreferenceValues DecodePreferences(std::string_view text) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    throw std::runtime_error(DescribeJsonParseError(text, error.byte, error.what()));
  }
  if (!document.is_object())
    throw std::runtime_error(fmt::format("{} instead of an object", document.type_name()));
  PreferenceValues values;
  for (const auto& [key, value] : document.items()) values.emplace(key, Decode(key, value));
  return values;
}

}  // namespace engine
