#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/services/inspector_settings.h"

namespace race {

// The record "Settings/PrefabSettingsData": the resource paths of the rider templates.
struct PrefabSettingsData {
  static constexpr std::size_t kMaxBots = 256;         // bot templates a record may list
  static constexpr std::size_t kMaxPathLength = 256;   // characters of one template path

  std::string player;               // e.g. "Riders/Player"
  std::vector<std::string> bots;    // e.g. "Riders/Bot_1", ...
};
// Both keys are required: `player` a text, `bots` a list of texts, within the limits above.
// Throws nlohmann's exceptions otherwise, so the record loader names the file.
void from_json(const nlohmann::json& json, PrefabSettingsData& data);

// The rider templates the spawners copy, read from the settings record when the holder is made.
// A malformed record is logged once, here, and leaves no data: every spawner of a level asks for
// this holder, and a failed one would be read, and reported, again by each.
class PrefabSettings : public core::LoggedInspectorSettings<PrefabSettingsData> {};

}  // namespace race
