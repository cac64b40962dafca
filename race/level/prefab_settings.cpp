/*
 * Parses the rider template paths strictly. Each path goes through one helper that checks its type
 * and length, while the reader checks the containers and the number of bots. A violation throws
 * before the caller's data is touched.
 */
#include "race/level/prefab_settings.h"

#include <nlohmann/json.hpp>

namespace race {
namespace {

std::string TemplatePath(const nlohmann::json& value, const char* where) {
  if (!value.is_string())
    throw nlohmann::json::type_error::create(302, std::string(where) + " must be a text, found " + value.type_name(),
                                             &value);
  auto path = value.get<std::string>();
  // A size of 256 passes and 257 throws. The size counts bytes, so non-ASCII text reaches the
  // limit with fewer characters.
  if (path.size() > PrefabSettingsData::kMaxPathLength)
    throw nlohmann::json::out_of_range::create(
        406, std::string(where) + " is longer than " + std::to_string(PrefabSettingsData::kMaxPathLength), &value);
  return path;
}

}  // namespace

void from_json(const nlohmann::json& json, PrefabSettingsData& data) {
  if (!json.is_object())
    throw nlohmann::json::type_error::create(302, std::string("expected an object, found ") + json.type_name(), &json);
  // Filled apart from `data` and moved over last, so a throw halfway leaves the caller's record
  // unchanged.
  PrefabSettingsData read;
  read.player = TemplatePath(json.at("player"), "\"player\"");
  const nlohmann::json& bots = json.at("bots");
  if (!bots.is_array())
    throw nlohmann::json::type_error::create(302, std::string("\"bots\" must be a list, found ") + bots.type_name(),
                                             &bots);
  // Tested before the loop, so an oversized list is refused before its entries are copied.
  if (bots.size() > PrefabSettingsData::kMaxBots)
    throw nlohmann::json::out_of_range::create(
        406, "\"bots\" lists more than " + std::to_string(PrefabSettingsData::kMaxBots) + " templates", &bots);
  for (const auto& bot : bots) read.bots.push_back(TemplatePath(bot, "\"bots\" entry"));
  data = std::move(read);
}

}  // namespace race
