#pragma once

#include <string>
#include <vector>

#include "core/di/injectable.h"

namespace race {

// The record "Settings/PrefabSettingsData": the resource paths of the rider templates.
struct PrefabSettingsData {
  std::string player;               // e.g. "Riders/Player"
  std::vector<std::string> bots;    // e.g. "Riders/Bot_1", ...
};

// The rider templates the spawners copy, read from the settings record when the holder is made.
class PrefabSettings : public di::Injectable {
 public:
  const PrefabSettingsData& Data() const { return data; }

 private:
  PrefabSettingsData data;
};

}  // namespace race
