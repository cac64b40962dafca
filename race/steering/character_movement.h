#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "core/di/view.h"
#include "engine/math/vector3.h"
#include "levels/level_signals.h"

namespace race {

// A rider's movement part: keeps a target local position and moves towards it in every late step
// while active (on roads; the rider controller switches it). The local y is the sideways offset
// from the road's centre line, since the road's path frame points the root's local y across the
// road. Listens for the level start from its own start until it is destroyed.
class CharacterMovement : public di::View {
 public:
  float sideMoveSpeed = 0;  // player: sideways units per 1000 scaled pixels of drag; set on the template
  float positionRatio = 1;  // 0.0001..1: share of the way to the target covered in each late step

  bool IsActive() const { return isActive; }
  // Going from inactive to active takes the start position's x and z into the target.
  void SetActive(bool newValue);
  float AdditionalSpeed() const { return additionalSpeed; }
  void SetAdditionalSpeed(float unitsPerThousandFrames) { additionalSpeed = unitsPerThousandFrames; }
  const engine::Vector3& TargetPosition() const { return targetPosition; }
  const engine::Vector3& StartPosition() const { return startPosition; }

  // startPosition = the local position now.
  void SetupStartPosition();
  // The start position takes the current sideways offset, and the part goes there.
  void SetInStartPosition();
  // The target's x and z = the start position's; its sideways y stays.
  virtual void SetStartPosition();
  // Puts the part at the world position `newPosition` and makes where it lands the target, so a
  // change of the parent's place keeps the rider where it was.
  virtual void CompensateParentShift(const engine::Vector3& newPosition);
  void OnActivate() { SetStartPosition(); }

  void LateUpdate() override { OnLateUpdate(); }

 protected:
  void OnStart() override;
  virtual void OnLevelStarted() {}
  virtual void OnLateUpdate();
  // Drifts the target sideways by AdditionalSpeed / 1000 units: once a frame, whatever its length.
  virtual void ApplyAdditionalSpeed();

  engine::Vector3 targetPosition;  // local

 private:
  di::Inject<levels::LevelStarted> LevelStarted{this};
  engine::Vector3 startPosition;  // local, recorded before the race
  float additionalSpeed = 0;      // sideways units per 1000 frames, from fans
  bool isActive = false;
  di::ScopedConnection levelStarted;
};

}  // namespace race
