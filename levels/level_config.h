#pragma once

#include <string>
#include <tuple>

#include "engine/json/json_members.h"

namespace levels {

// One level's configuration, read from the config keys beginning with "level_".
struct LevelConfig {
  std::string LevelId;  // the level order refers to it
  std::string AreaId;  // the area template holding the level's track and objects
  int CharactersAmount = 0;  // riders in the race, the player included
  bool IsTutorial = false;  // set from the level order each time the level is built
  int CoinsForWin = 10;  // Coins a win of this level pays; a config without it pays this many


  // A race needs the player at least, and a win never takes coins.
  std::string ConfigProblem() const {
    if (CharactersAmount < 1)
      return "level " + LevelId + " has CharactersAmount " + std::to_string(CharactersAmount) + ", fewer than the player";
    if (CoinsForWin < 0) return "level " + LevelId + " has CoinsForWin " + std::to_string(CoinsForWin) + ", below 0";
    return {};
  }

  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("LevelId", &LevelConfig::LevelId), engine::Member("AreaId", &LevelConfig::AreaId),
                      engine::Member("CharactersAmount", &LevelConfig::CharactersAmount),
                      engine::Member("IsTutorial", &LevelConfig::IsTutorial),
                      engine::Member("CoinsForWin", &LevelConfig::CoinsForWin)};
  }
};

}  // namespace levels
