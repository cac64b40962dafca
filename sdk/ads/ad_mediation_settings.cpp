/*
 * Turns the JSON settings record into an AdMediationSettings and rejects the whole record at the
 * first bad field. The reader checks that the keys are known, then reads field by field into a
 * local value through small helpers that throw an error naming the field, and hands the result
 * over once everything has passed. The loader at the end catches the record loader's error and
 * falls back to the defaults.
 */
#include "sdk/ads/ad_mediation_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/resources/records.h"
#include "engine/resources/resource_error.h"

namespace sdk {
namespace {

constexpr std::string_view kRecordPath = "Settings/AdMediationSettings";

// Does not return, so callers can use the value right after a check without an else branch.
[[noreturn]] void Refuse(const nlohmann::json& at, const std::string& field, const std::string& problem) {
  throw nlohmann::json::other_error::create(501, "\"" + field + "\" " + problem, &at);
}

// The number at `field`, if present, within min..max (NaN and infinities never are).
void ReadSeconds(const nlohmann::json& json, const char* field, double min, double max, double& into) {
  const auto found = json.find(field);
  // An absent field leaves the default already held in `into`.
  if (found == json.end()) return;
  if (!found->is_number()) Refuse(*found, field, "must be a number");
  const double value = found->get<double>();
  // NaN compares false with both bounds, so the range tests alone would let it through; isfinite
  // stops it.
  if (!std::isfinite(value) || value < min || value > max)
    Refuse(*found, field, fmt::format("must be a number from {} to {}", min, max));
  into = value;
}

std::uint64_t ReadCount(const nlohmann::json& at, const std::string& field) {
  // The library stores a parsed non-negative integer as unsigned, while a value built from a
  // signed type stays signed, so both forms are accepted. -1 and 2.0 are refused.
  if (!at.is_number_unsigned() && !(at.is_number_integer() && at.get<std::int64_t>() >= 0))
    Refuse(at, field, "must be a whole number, 0 or more");
  return at.get<std::uint64_t>();
}

PlacementCapping ReadCapping(const nlohmann::json& json, const std::string& name) {
  const std::string field = "placements." + name;
  if (!json.is_object()) Refuse(json, field, "must be an object");
  PlacementCapping capping;
  for (const auto& [key, value] : json.items()) {
    if (key != "maxPerSession") Refuse(value, field + "." + key, "is not a placement setting (maxPerSession)");
    capping.maxPerSession = ReadCount(value, field + ".maxPerSession");
  }
  // The loop sees just the keys that are present, so without this test an empty object would pass
  // with a cap of 0, which means never.
  if (!json.contains("maxPerSession")) Refuse(json, field + ".maxPerSession", "is missing");
  return capping;
}

std::map<std::string, PlacementCapping> ReadPlacements(const nlohmann::json& json) {
  if (!json.is_object()) Refuse(json, "placements", "must be an object of placement names");
  if (json.size() > AdMediationSettings::kMaxPlacements)
    Refuse(json, "placements", "holds more than " + std::to_string(AdMediationSettings::kMaxPlacements) + " placements");
  std::map<std::string, PlacementCapping> placements;
  for (const auto& [name, value] : json.items()) {
    if (name.empty() || name.size() > AdMediationSettings::kMaxPlacementName)
      Refuse(value, "placements", "names a placement that is empty or longer than " +
                                      std::to_string(AdMediationSettings::kMaxPlacementName) + " characters");
    placements.emplace(name, ReadCapping(value, name));
  }
  return placements;
}

}  // namespace

bool IsWellFormedAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  // The cast is needed because isxdigit is undefined for a negative char, which a non-ASCII byte
  // can be.
  for (const char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void from_json(const nlohmann::json& json, AdMediationSettings& settings) {
  if (!json.is_object()) Refuse(json, "AdMediationSettings", "must be a JSON object");
  static constexpr std::string_view kKnown[] = {"appKey", "fillRate", "loadLatencySeconds", "adSeconds",
                                                "closeButtonSeconds", "seed", "placements"};
  // Runs before any value is read, so a misspelt optional key is reported instead of quietly
  // leaving its default.
  for (const auto& [key, value] : json.items())
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
      Refuse(value, key, "is not a setting of the ad mediation network");

  // Filled apart from `settings`, so a throw halfway leaves the caller's value untouched.
  AdMediationSettings read;
  const auto key = json.find("appKey");
  if (key == json.end()) Refuse(json, "appKey", "is missing");
  if (!key->is_string() || !IsWellFormedAppKey(key->get<std::string>()))
    Refuse(*key, "appKey", "must be 8 hexadecimal characters");
  read.appKey = key->get<std::string>();
  ReadSeconds(json, "fillRate", 0, 1, read.fillRate);
  ReadSeconds(json, "loadLatencySeconds", 0, AdMediationSettings::kMaxSeconds, read.loadLatencySeconds);
  ReadSeconds(json, "adSeconds", 0, AdMediationSettings::kMaxSeconds, read.adSeconds);
  // The lower bound above is inclusive, so a 0 gets this far. The default is above 0, so a value
  // failing here came from the record and at() finds it.
  if (!(read.adSeconds > 0)) Refuse(json.at("adSeconds"), "adSeconds", "must be more than 0");
  // Uses the adSeconds just read as its upper bound, so the order of these reads matters.
  ReadSeconds(json, "closeButtonSeconds", 0, read.adSeconds, read.closeButtonSeconds);
  // Catches the case where closeButtonSeconds is absent: with adSeconds at 2, the default of 3
  // would put the button after the ad's end.
  if (read.closeButtonSeconds > read.adSeconds)
    Refuse(json, "closeButtonSeconds", "must not be later than adSeconds");
  if (const auto seed = json.find("seed"); seed != json.end()) read.seed = ReadCount(*seed, "seed");
  if (const auto placements = json.find("placements"); placements != json.end())
    read.placements = ReadPlacements(*placements);
  settings = std::move(read);
}

AdMediationSettings LoadAdMediationSettings(const engine::Resources& resources) {
  // A ResourceError is turned into the defaults; another exception type would reach the caller.
  try {
    return engine::LoadRecord<AdMediationSettings>(resources, kRecordPath).value_or(AdMediationSettings{});
  } catch (const engine::ResourceError& error) {
    engine::Log::Error("{0}; ads are off", error.what());
    return {};
  }
}

}  // namespace sdk
