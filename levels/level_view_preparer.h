#pragma once

namespace levels {

// The game's view of the level just put into the scene; the level loading tells it when the
// area instance exists, so the race can take the new level's objects.
class ILevelViewPreparer {
 public:
  virtual ~ILevelViewPreparer() = default;
  virtual void PrepareView() = 0;
};

}  // namespace levels
