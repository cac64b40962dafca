#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "core/di/view.h"
#include "engine/math/quaternion.h"
#include "engine/scene/ref.h"
#include "levels/level_signals.h"
#include "race/path/road_view.h"

namespace race {

// A rider's rotation part: keeps a target local rotation and turns towards it in every late step,
// active or not, so that a landing's reset to the road's frame plays out after the part is
// switched off. Active in the air (the rider controller switches it). Listens for the level start
// from its own start until it is destroyed.
class CharacterRotation : public di::View {
 public:
  float rotationSpeed = 0.5f;  // degrees of turn per scaled pixel of drag
  engine::Ref<RoadView> LastRoad;  // the road last taken; set by the rider controller
  float rotationRatio = 1;     // 0.0001..1: share of the way to the target covered in each late step

  bool IsActive() const { return isActive; }
  // Going from inactive to active calls OnActivate.
  void SetActive(bool value);
  const engine::Quaternion& TargetRotation() const { return targetRotation; }

  // The target = the local rotation now, so a turn starts from where the rider is.
  void SetStartRotation();
  virtual void OnActivate() { SetStartRotation(); }
  void ResetRotation() { targetRotation = engine::Quaternion::Identity(); }
  // Puts the part at the world rotation `delta` and aims back at the parent's frame, reached at
  // rotationRatio a frame: a landing turns the rider back onto the road.
  void CompensateParentShift(const engine::Quaternion& delta);
  // Turns the target by -(deltaX × rotationSpeed) degrees about the local x axis, which the air's
  // roll of the root makes vertical: a drag to the right turns right.
  void CalculateTargetRotation(float scaledDeltaX);

  void LateUpdate() override;

 protected:
  void OnStart() override;
  virtual void OnLevelStarted() {}
  void SetTargetRotation(const engine::Quaternion& rotation) { targetRotation = rotation; }

 private:
  di::Inject<levels::LevelStarted> LevelStarted{this};
  engine::Quaternion targetRotation;  // local
  bool isActive = false;
  di::ScopedConnection levelStarted;
};

}  // namespace race
