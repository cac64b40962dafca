/*
 * Loads the version record and publishes it through the process-wide atomics that the
 * Serialization getters read.
 */
#include "saves/model/serialization.h"

#include "engine/resources/records.h"

namespace saves {

// Uses at(), which throws on an absent field, so a partial record fails and does not fall back to
// the struct's default of 8.
void from_json(const nlohmann::json& json, SerializationVersion& record) {
  json.at("currentVersion").get_to(record.currentVersion);
  json.at("minimumVersion").get_to(record.minimumVersion);
}

void Serialization::Load(const engine::Resources& resources) {
  const auto record = engine::LoadRecord<SerializationVersion>(resources, kRecordPath);
  // The three values are stored one by one, so loading must finish before other threads read them.
  recordFound = record.has_value();
  current = record ? record->currentVersion : 0;
  minimum = record ? record->minimumVersion : 0;
}

}  // namespace saves
