/*
 * Brings a save's JSON towards the current format by running, in order of goal version, each
 * converter that accepts the version in the header. Convert stores the goal in the header before
 * the body is changed, so the next converter in the walk judges the save by its new version.
 */
#include "saves/save_converter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/di/type_key.h"
#include "engine/log/log.h"
#include "saves/save_converters.h"
#include "saves/save_read_error.h"
#include "saves/serialization.h"

namespace saves {
namespace {

constexpr const char* kHeader = "header";
constexpr const char* kVersion = "serializationVersion";

// The version as a number or as a digit string (what Convert writes).
std::int32_t ReadVersion(const nlohmann::ordered_json& header) {
  const std::string path = std::string(kHeader) + "." + kVersion;
  if (!header.is_object() || !header.contains(kVersion)) throw SaveReadError(path, "is missing");
  const auto& version = header[kVersion];
  if (version.is_number_integer()) return version.get<std::int32_t>();
  if (version.is_string()) {
    const auto& text = version.get_ref<const std::string&>();
    // Nine digits is the limit because 999999999 still fits 32 bits; a longer text could make
    // std::stoi throw std::out_of_range instead of the SaveReadError below. Signs and spaces are
    // refused as well.
    if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::stoi(text);
  }
  throw SaveReadError(path, "is not an integer version");
}

}  // namespace

bool IncrementalSaveConverter::CanConvert(const nlohmann::ordered_json& json) const {
  // Without a header the save is passed over unchanged, but a header with a missing or unreadable
  // version throws.
  if (!json.is_object() || !json.contains(kHeader)) return false;
  return CanConvertFromVersion(ReadVersion(json[kHeader]));
}

void IncrementalSaveConverter::Convert(nlohmann::ordered_json& json) const {
  json[kHeader][kVersion] = std::to_string(GoalVersion());
  ConvertInternal(json);
}

bool SaveFromNewVersionConverter::CanConvertFromVersion(std::int32_t version) const {
  return version > Serialization::CurrentVersion();
}

// With current version 5, a save of version 8 comes out as 6, so it still counts as newer than
// this build.
std::int32_t SaveFromNewVersionConverter::GoalVersion() const { return Serialization::CurrentVersion() + 1; }

void SaveFromNewVersionConverter::ConvertInternal(nlohmann::ordered_json& json) const {
  nlohmann::ordered_json kept = nlohmann::ordered_json::object();
  // The header, already carrying the goal version, is moved out before the document is replaced;
  // every other member is dropped.
  kept[kHeader] = std::move(json[kHeader]);
  json = std::move(kept);
}

void SaveConverter::AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) {
  converters.push_back(std::move(converter));
}

std::optional<nlohmann::ordered_json> SaveConverter::ConvertToLatest(std::optional<nlohmann::ordered_json> json) const {
  if (!json) return std::nullopt;
  // Ordered here rather than when added: a goal may follow the versions, which load at start.
  auto ordered = converters;
  // Stable, so converters with equal goals run in the order they were added.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
  for (const auto& converter : ordered) {
    if (!converter->CanConvert(*json)) continue;
    engine::Log::Info("Using <color=yellow>{0}</color> to convert save into <color=green>{1}</color> version",
                      di::ShortName(di::DemangledName(typeid(*converter))), converter->GoalVersion());
    converter->Convert(*json);
  }
  return json;
}

}  // namespace saves
