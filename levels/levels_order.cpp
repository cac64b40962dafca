/*
 * Turns a level number into a level id by trying the tutorial list, the main list and then the
 * continuation. GetLevelOrder looks in the cache first and calls Answer only for a new number, so
 * a random pick is drawn once per number. When Answer throws, nothing is cached.
 */
#include "levels/levels_order.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/math/random.h"

namespace levels {
namespace {

void RequireMainPosition(const char* member, int position, int mainCount) {
  if (std::string problem = MainPositionProblem(member, position, mainCount); !problem.empty())
    throw std::out_of_range(problem);
}

}  // namespace

LevelOrder StraightLevelsOrder::GetLevelOrder(int levelNumber, engine::Random& random) {
  if (const auto known = cache.find(levelNumber); known != cache.end()) return known->second;
  return cache.emplace(levelNumber, Answer(levelNumber, random)).first->second;
}

LevelOrder StraightLevelsOrder::Answer(int levelNumber, engine::Random& random) const {
  if (levelNumber < 1)
    throw std::out_of_range(fmt::format("StraightLevelsOrder: level number {} is below 1", levelNumber));
  const int tutorialCount = static_cast<int>(TutorialLevelsOrder.size());
  if (levelNumber <= tutorialCount) return {TutorialLevelsOrder[levelNumber - 1], true};

  const int mainCount = static_cast<int>(MainLevelsOrder.size());
  if (mainCount == 0)
    throw std::out_of_range(
        fmt::format("StraightLevelsOrder: level {} comes after the tutorial levels but the main list is empty",
                    levelNumber));
  // 0-based place after the tutorials: with 3 tutorial levels, level 4 gets index 0.
  const int index = levelNumber - tutorialCount - 1;
  if (index < mainCount) return {MainLevelsOrder[index], false};
  if (!CyclingEnabled) return {MainLevelsOrder.back(), false};
  if (RandomEnabled) {
    RequireMainPosition("RandomStartNumber", RandomStartNumber, mainCount);
    return {MainLevelsOrder[random.Range(RandomStartNumber - 1, mainCount)], false};
  }
  // A position within 1..mainCount keeps cycleLength at 1 or more, so the modulo below never
  // divides by zero.
  RequireMainPosition("CyclingStartNumber", CyclingStartNumber, mainCount);
  const int cycleLength = mainCount - CyclingStartNumber + 1;
  // With 5 main levels and CyclingStartNumber 3 the cycle is 3 long: index 5 gives entry 2, index
  // 7 entry 4, and index 8 entry 2 again.
  return {MainLevelsOrder[(index - mainCount) % cycleLength + CyclingStartNumber - 1], false};
}

}  // namespace levels
