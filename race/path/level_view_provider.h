#pragma once

#include "levels/level_view_preparer.h"

namespace race {

class LevelRoads;
class VorpelquistLevel;

// How everything in the race finds the level now in the scene. PrepareView (called by the level
// loading once the area is in the scene) takes the level component of the new area instance.
class ILevelViewProvider : public levels::ILevelViewPreparer {
 public:
  // The current level; nullptr before the first PrepareView or once its area is gone.
  virtual VorpelquistLevel* Level() const = 0;
  // The current level's roads and the player's progress; nullptr whenever Level() is.
  virtual LevelRoads* Roads() const = 0;
};

}  // namespace race
