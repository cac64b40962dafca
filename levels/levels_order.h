#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "configs/json_members.h"

namespace levels {

// Which level id each level number plays: the tutorial levels, then the main list, then the
// continuation the flags choose. The value of config key "levels_order".
struct StraightLevelsOrder {
  bool CyclingEnabled = false;  // after the main list: false repeats its last level for ever
  int CyclingStartNumber = 1;  // 1-based position in the main list where each cycle starts
  bool RandomEnabled = false;  // with cycling enabled, pick randomly instead of cycling
  int RandomStartNumber = 1;  // 1-based position in the main list from which random picks start
  std::vector<std::string> TutorialLevelsOrder;  // level ids, in play order
  std::vector<std::string> MainLevelsOrder;  // level ids, in play order

  static constexpr auto JsonMembers() {
    return std::tuple{configs::Member("CyclingEnabled", &StraightLevelsOrder::CyclingEnabled),
                      configs::Member("CyclingStartNumber", &StraightLevelsOrder::CyclingStartNumber),
                      configs::Member("RandomEnabled", &StraightLevelsOrder::RandomEnabled),
                      configs::Member("RandomStartNumber", &StraightLevelsOrder::RandomStartNumber),
                      configs::Member("TutorialLevelsOrder", &StraightLevelsOrder::TutorialLevelsOrder),
                      configs::Member("MainLevelsOrder", &StraightLevelsOrder::MainLevelsOrder)};
  }
};

// The level one level number plays.
class LevelOrder {
 public:
  LevelOrder(std::string levelId, bool isTutorial) : levelId(std::move(levelId)), isTutorial(isTutorial) {}

  const std::string& LevelId() const { return levelId; }
  bool IsTutorial() const { return isTutorial; }

 private:
  std::string levelId;
  bool isTutorial;
};

}  // namespace levels
