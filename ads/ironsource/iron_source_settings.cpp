/*
 * Reads the settings record from JSON and accepts its key only if the length and each character
 * fit.
 */
#include "ads/ironsource/iron_source_settings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace ads {
namespace {

constexpr std::size_t kAppKeyLength = 8;

bool IsAppKey(const std::string& key) {
  // The lambda takes unsigned char because isxdigit is undefined for negative values other than
  // EOF.
  return key.size() == kAppKeyLength &&
         std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

void from_json(const nlohmann::json& json, IronSourceSettings& settings) {
  const auto key = json.find("appKey");
  // The type test must come before get_ref, which throws its own error for a value that is not a
  // string.
  if (key == json.end() || !key->is_string() || !IsAppKey(key->get_ref<const std::string&>()))
    throw nlohmann::json::other_error::create(501, "\"appKey\" must be 8 hexadecimal characters", &json);
  settings.appKey = key->get<std::string>();
}

}  // namespace ads
