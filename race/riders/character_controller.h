#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/di/injectable.h"
#include "core/di/view.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_scheduler.h"
#include "engine/loop/task.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "levels/character.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/path/additional_speed.h"
#include "race/path/level_view_provider.h"
#include "race/path/path_follower.h"
#include "race/path/physical_properties.h"
#include "race/path/road_view.h"
#include "race/riders/character_view.h"
#include "race/steering/character_movement.h"
#include "race/steering/character_rotation.h"

namespace race {

// How a rider's race has gone so far: riding on, over the finish, or out of it (dead, or knocked
// off the road to tumble).
enum class RideOutcome { Riding, Finished, Fallen };

// Drives one rider: once a frame it tests for a road under the rider and switches between riding
// the road (a kinematic body the path follower carries) and flying (a dynamic body whose velocity
// it sets itself), and it offers the moves level objects make on a rider: forward boosts,
// sideways drift, stop, win and die.
class CharacterController : public di::View {
 public:
  // Whether a speed change goes on, given (current speed, final speed).
  using Condition = bool (*)(float current, float finalSpeed);

  // Set on the template: the root's own components and the first movement and rotation parts
  // in its children.
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<PhysicalProperties> physicalProperties;
  engine::Ref<PathFollower> pathFollower;
  engine::Ref<CharacterMovement> characterMovement;
  engine::Ref<CharacterRotation> characterRotation;
  engine::Ref<ICharacterView> characterView;
  // Origin of the ground ray; its right axis points down into the road, its forward axis is the
  // rider's facing.
  engine::Ref<engine::GameObject> bottomAnchor;
  float rayLength = 0.5f;
  int roadLayer = 0;  // layer mask of what counts as road

  engine::Ref<RoadView> startRoad;  // set by the spawner
  bool IsOnAscent = false;          // set by a trick zone: the next take-off is a trick

  const std::shared_ptr<const levels::Character>& Character() const { return character; }
  void Init(std::shared_ptr<const levels::Character> rider) { character = std::move(rider); }

  bool CanChangeState() const { return canChangeState; }
  void SetCanChangeState(bool value) { canChangeState = value; }
  bool WasOnRoad() const { return wasOnRoad; }
  RideOutcome Outcome() const { return won ? RideOutcome::Finished : stops > 0 ? RideOutcome::Fallen : RideOutcome::Riding; }

  // Before the race: onto the start road, keeping the spawn point's sideways offset.
  void SetOnFirstRoad();
  void ApplyForwardAdditionalSpeed(const AdditionalSpeed& settings);
  void ApplySideAdditionalSpeed(float speed);
  // Freezes the rider where it is: no more ground tests, path following or flight.
  void Stop();
  virtual void Win();
  virtual void Die();

  void Update() override;  // the per-frame step

 protected:
  virtual void SwitchToFlying();
  virtual void SetNewRoad(RoadView& road);
  virtual void SwitchToMoving();

  // Puts the root on `road`'s path where it is closest, keeping the rider where it was on screen.
  void SetOnRoad(RoadView& road);
  void StopMoving();

  di::LazyInject<GameCamerasController> gameCamerasController{this};
  di::Inject<ILevelViewProvider> levelViewProvider{this};

 private:
  std::optional<engine::RaycastHit> IsOnRoad() const;
  void CheckRoad(engine::Transform& target);
  void Fall();
  void StopFalling();
  float IncreaseGravity(float acceleration, float maxGravity) const;
  void AlignRotation();
  void WaitBeforeStateChange();
  engine::Task<void> ReopenAfterLock();
  void DisableAllCollisions();
  void DisableParts();
  engine::Routine Flight();
  engine::Routine ForwardBoost(AdditionalSpeed settings);
  engine::Routine ChangeAdditionalSpeed(float finalSpeed, float changeSpeedDelta, Condition changeSpeedCond);
  engine::Routine WinRoutine();

  std::shared_ptr<const levels::Character> character;
  bool canChangeState = false;
  bool wasOnRoad = false;
  bool tested = false;  // whether a ground test has run since the rider was made
  std::uint64_t stops = 0;  // Stop() calls so far: a lock that saw one during its wait stays shut
  bool won = false;
  engine::TweenHandle rotationTween;
  engine::RoutineHandle flightRoutine;
};

// Sets the layer of `object` and, depth first, of every descendant.
void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace race
