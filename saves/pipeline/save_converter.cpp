/*
 * Brings a save document up to date by running the applicable converters over it in order of goal
 * version. Each converter decides from the version now in the header, and Convert writes its goal
 * there, so one step's result selects the next. The document is changed in place and handed back.
 */
#include "saves/pipeline/save_converter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/di/type_key.h"
#include "engine/json/json_scalars.h"
#include "engine/log/log.h"
#include "saves/model/serialization.h"
#include "saves/model/serialization_header_json.h"
#include "saves/pipeline/save_converters.h"

namespace saves {

bool IncrementalSaveConverter::CanConvert(const nlohmann::ordered_json& json) const {
  // This also stops the chain after DropOlderSavesConverter, which leaves an object with no
  // header.
  if (!json.is_object() || !json.contains(kHeaderMember)) return false;
  std::int32_t version = 0;
  engine::ReadWithin(kHeaderMember, [&] { version = ReadSerializationVersion(json[kHeaderMember]); });
  return CanConvertFromVersion(version);
}

void IncrementalSaveConverter::Convert(nlohmann::ordered_json& json) const {
  // The stamp must come before ConvertInternal: stamping afterwards would give a dropped save a
  // new header, because operator[] creates missing members.
  json[kHeaderMember][kVersionMember] = std::to_string(GoalVersion());
  ConvertInternal(json);
}

bool SaveFromNewVersionConverter::CanConvertFromVersion(std::int32_t version) const {
  return version > Serialization::CurrentVersion();
}

// One above the current version keeps the save recognizable as newer: with current version 8, a
// save of version 12 is stamped 9, and CameFromNewBuild still holds.
std::int32_t SaveFromNewVersionConverter::GoalVersion() const { return Serialization::CurrentVersion() + 1; }

void SaveFromNewVersionConverter::ConvertInternal(nlohmann::ordered_json& json) const {
  nlohmann::ordered_json kept = nlohmann::ordered_json::object();
  // The header is moved out before the document is overwritten, carrying the version Convert has
  // just stamped.
  kept[kHeaderMember] = std::move(json[kHeaderMember]);
  json = std::move(kept);
}

void SaveConverter::AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) {
  converters.push_back(std::move(converter));
}

std::optional<nlohmann::ordered_json> SaveConverter::ConvertToLatest(std::optional<nlohmann::ordered_json> json) const {
  if (!json) return std::nullopt;
  // Ordered here rather than when added: a goal may follow the versions, which load at start.
  auto ordered = converters;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
  // One pass is enough because goals rise: a version 6 document goes through steps 6 to 7 and 7 to
  // 8 in turn. A converter passed over is not tried again.
  for (const auto& converter : ordered) {
    if (!converter->CanConvert(*json)) continue;
    engine::Log::Info("Using <color=yellow>{0}</color> to convert save into <color=green>{1}</color> version",
                      di::ShortName(di::DemangledName(typeid(*converter))), converter->GoalVersion());
    converter->Convert(*json);
  }
  return json;
}

}  // namespace saves
