#pragma once

#include "core/di/view.h"

namespace race {

// What a rider shows of its state, as the race tells it: the landing, the take-off (with or
// without the air trick), winning, dying, the speed trail of a forward boost, a fan's push and the
// lean of a sideways move. The race only calls it; the drawing side implements it on the rider's root.
class ICharacterView : public di::View {
 public:
  virtual void StartGroundMovement() = 0;
  virtual void StartAirMovement(bool withTrick) = 0;
  virtual void SetWinState(bool value) = 0;
  virtual void SetDeathState() = 0;
  virtual void ActivateTrail() = 0;  // the trail shows and fades by itself
  virtual void StartSidePush() {}    // a fan begins to push the rider sideways; most views show nothing
  // Leans the rider towards the side of `value`'s sign; larger inputs lean further.
  virtual void BendCharacter(float value) = 0;
};

}  // namespace race
