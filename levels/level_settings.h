#pragma once

#include <tuple>

#include "engine/json/json_members.h"

namespace levels {

// The level flow's delays, in seconds of real time. The value of config key "levels_settings".
struct LevelSettings {
  float LevelLoadingDelay = 0;  // between placing a level's area and announcing LevelReadyToStart
  float LevelEndDelay = 0;  // read from the configuration; no step of the level flow uses it
  float LevelFailDelay = 0;  // between a failed race and the failed-level window
  float LevelCompleteDelay = 0;  // between a won race and the completed-level window

  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("LevelLoadingDelay", &LevelSettings::LevelLoadingDelay),
                      engine::Member("LevelEndDelay", &LevelSettings::LevelEndDelay),
                      engine::Member("LevelFailDelay", &LevelSettings::LevelFailDelay),
                      engine::Member("LevelCompleteDelay", &LevelSettings::LevelCompleteDelay)};
  }
};

}  // namespace levels
