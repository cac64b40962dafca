#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/json_members.h"

namespace engine {
class Random;
}

namespace levels {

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

// Why a 1-based start position of the configuration names no entry of a main list of
// `mainCount`; empty when it names one.
inline std::string MainPositionProblem(const char* member, int position, int mainCount) {
  if (position >= 1 && position <= mainCount) return {};
  return "StraightLevelsOrder: " + std::string(member) + " is " + std::to_string(position) +
         ", outside the main list's positions 1.." + std::to_string(mainCount);
}

// Which level id each level number plays: the tutorial levels, then the main list, then the
// continuation the flags choose. The value of config key "levels_order".
struct StraightLevelsOrder {
  bool CyclingEnabled = false;  // after the main list: false repeats its last level for ever
  int CyclingStartNumber = 1;  // 1-based position in the main list where each cycle starts
  bool RandomEnabled = false;  // with cycling enabled, pick randomly instead of cycling
  int RandomStartNumber = 1;  // 1-based position in the main list from which random picks start
  std::vector<std::string> TutorialLevelsOrder;  // level ids, in play order
  std::vector<std::string> MainLevelsOrder;  // level ids, in play order

  // The level of a 1-based level number. Random picks draw from `random`; a number answered once
  // keeps its answer for the life of this object. Throws std::out_of_range when the number is
  // below 1, or when the answer would need an empty main list or a start position outside it.
  LevelOrder GetLevelOrder(int levelNumber, engine::Random& random);

  // Why this order cannot answer every level number from 1 on (an empty main list, a start
  // position of the continuation outside it); empty when it can.
  std::string ConfigProblem() const {
    const int mainCount = static_cast<int>(MainLevelsOrder.size());
    if (mainCount == 0) return "StraightLevelsOrder: MainLevelsOrder is empty";
    if (!CyclingEnabled) return {};
    return RandomEnabled ? MainPositionProblem("RandomStartNumber", RandomStartNumber, mainCount)
                         : MainPositionProblem("CyclingStartNumber", CyclingStartNumber, mainCount);
  }

  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("CyclingEnabled", &StraightLevelsOrder::CyclingEnabled),
                      engine::Member("CyclingStartNumber", &StraightLevelsOrder::CyclingStartNumber),
                      engine::Member("RandomEnabled", &StraightLevelsOrder::RandomEnabled),
                      engine::Member("RandomStartNumber", &StraightLevelsOrder::RandomStartNumber),
                      engine::Member("TutorialLevelsOrder", &StraightLevelsOrder::TutorialLevelsOrder),
                      engine::Member("MainLevelsOrder", &StraightLevelsOrder::MainLevelsOrder)};
  }

 private:
  LevelOrder Answer(int levelNumber, engine::Random& random) const;

  // Answers given so far by level number; not read from or written to the configuration.
  std::map<int, LevelOrder> cache;
};

}  // namespace levels
