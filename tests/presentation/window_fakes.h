#pragma once

#include <stdexcept>

#include "levels/level_provider.h"
#include "race/path/level_roads.h"
#include "race/path/level_view_provider.h"

// What the game's windows and HUD read from the level, set by hand (tests and benchmarks).
namespace presentation::testing_support {

// The level number, set by the test.
class NumberedLevels : public levels::ILevelProvider {
 public:
  int number = 1;
  int CurrentLevelNumber() const override { return number; }
  const levels::Level& CurrentLevel() const override { throw std::logic_error("NumberedLevels has no levels"); }
  void MoveToNext() override { ++number; }
  void MoveTo(int levelNumber) override { number = levelNumber; }
  levels::Level GetLevelByNumber(int) override { throw std::logic_error("NumberedLevels has no levels"); }
};

// Roads of a length and a progress the test sets; no level view.
class RoadsOnly : public race::ILevelViewProvider {
 public:
  mutable race::LevelRoads roads;  // the HUD reads it through a const provider
  race::VorpelquistLevel* Level() const override { return nullptr; }
  race::LevelRoads* Roads() const override { return &roads; }
  void PrepareView() override {}
};

}  // namespace presentation::testing_support
