#include "race/riders/character_controller.h"

#include <cmath>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/awaiters.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace race {
namespace {

constexpr double kLockSeconds = 0.5;      // real time between two state switches
constexpr double kWinRideSeconds = 0.3;   // a winner rides on this long before it stops
constexpr float kAlignSeconds = 1.0f;     // the air alignment's turn
constexpr float kAirRollDegrees = -90.0f; // the roll that stands a rider up in the world's frame
constexpr const char* kDeadLayer = "DeadCharacter";

bool IsIncreasingAdditionalSpeed(float current, float finalSpeed) { return std::fabs(current) < std::fabs(finalSpeed); }
bool IsDecreasingAdditionalSpeed(float current, float finalSpeed) { return std::fabs(current) > std::fabs(finalSpeed); }

// Whether `current` has reached `target` coming from the side the rate's sign points from; a rate
// of 0 never gets there.
bool IsAlmostEqual(float current, float target, float delta) {
  if (delta > 0) return current >= target;
  if (delta < 0) return current <= target;
  return false;
}

}  // namespace

void SetLayerRecursively(engine::GameObject& object, int layer) {
  // An explicit stack: however deep a rider's tree goes, the call stack does not.
  std::vector<engine::Transform*> pending{&object.transform()};
  while (!pending.empty()) {
    engine::Transform* next = pending.back();
    pending.pop_back();
    next->gameObject().SetLayer(layer);
    for (int i = next->childCount() - 1; i >= 0; --i) pending.push_back(&next->GetChild(i));
  }
}

void CharacterController::Update() {
  if (!canChangeState) return;
  const std::optional<engine::RaycastHit> hit = IsOnRoad();
  const bool grounded = hit.has_value();
  // A placed rider has no earlier result to compare with: its first test always switches, so one
  // let go over no road takes off too.
  if (grounded != wasOnRoad || !tested) {
    if (grounded)
      CheckRoad(hit->gameObject().transform());
    else
      SwitchToFlying();
    WaitBeforeStateChange();
  }
  if (characterMovement) characterMovement->SetActive(grounded);
  if (characterRotation) characterRotation->SetActive(!grounded);
  wasOnRoad = grounded;
  tested = true;
}

std::optional<engine::RaycastHit> CharacterController::IsOnRoad() const {
  if (!bottomAnchor) return std::nullopt;
  const engine::Transform& anchor = bottomAnchor->transform();
  return engine::Physics::Of(world()).Raycast(anchor.position(), anchor.right(), rayLength, roadLayer);
}

void CharacterController::CheckRoad(engine::Transform& target) {
  // A road whose path is missing (its start logged that) has nothing to ride on.
  RoadView* road = target.gameObject().GetComponentInParent<RoadView>();
  if (road != nullptr && road->Path() != nullptr) SetNewRoad(*road);
}

void CharacterController::SetNewRoad(RoadView& road) {
  if (characterRotation) characterRotation->LastRoad = road;
  SetOnRoad(road);
  SwitchToMoving();
  if (pathFollower) pathFollower->StartMoving();
}

void CharacterController::SetOnRoad(RoadView& road) {
  engine::SplinePath* path = road.Path();
  if (path == nullptr || !pathFollower) return;
  const PathFollower::AnchorPlacement before = pathFollower->SetOn(*path);
  if (characterRotation) characterRotation->CompensateParentShift(before.rotation);
  if (characterMovement) characterMovement->CompensateParentShift(before.position);
}

void CharacterController::SwitchToMoving() {
  StopFalling();
  rotationTween.Kill();
  if (rigidbody) rigidbody->SetKinematic(true);
  if (characterView) characterView->StartGroundMovement();
}

void CharacterController::SwitchToFlying() {
  StopMoving();
  Fall();
  AlignRotation();
  if (characterView) characterView->StartAirMovement(IsOnAscent);
  IsOnAscent = false;
}

void CharacterController::StopMoving() {
  if (pathFollower) pathFollower->StopMoving();
}

void CharacterController::Fall() {
  StopFalling();
  // Dynamic before the flight's first step, so the velocity it sets is the body's own.
  if (rigidbody) rigidbody->SetKinematic(false);
  flightRoutine = StartCoroutine(Flight());
}

void CharacterController::StopFalling() {
  if (flightRoutine) StopCoroutine(flightRoutine);
  flightRoutine = {};
}

engine::Routine CharacterController::Flight() {
  for (;;) {
    if (rigidbody && physicalProperties && bottomAnchor) {
      engine::Vector3 direction = bottomAnchor->transform().forward();
      direction.y = 0;
      direction = direction.Normalized();
      const float vertical =
          IncreaseGravity(physicalProperties->gravityAcceleration, physicalProperties->maxGravitySpeed);
      const float speed = physicalProperties->maxFlyingSpeed;
      rigidbody->SetVelocity({direction.x * speed, vertical, direction.z * speed});
    }
    co_await engine::NextFrame();
  }
}

float CharacterController::IncreaseGravity(float acceleration, float maxGravity) const {
  const float current = rigidbody->velocity().y;
  // Reaching the cap counts too: otherwise a speed exactly at the cap would be pushed past it
  // again every other frame instead of being held there.
  if (current <= maxGravity) return maxGravity;
  return current + time().deltaTime() * acceleration;
}

void CharacterController::AlignRotation() {
  rotationTween.Kill();
  const float yaw = transform().eulerAngles().y;
  rotationTween = engine::TweenManager::Of(world()).Rotate(
      transform(), engine::Quaternion::Euler(0, yaw, kAirRollDegrees), kAlignSeconds);
}

void CharacterController::WaitBeforeStateChange() {
  canChangeState = false;
  StartTask(&CharacterController::ReopenAfterLock, this);
}

engine::Task<void> CharacterController::ReopenAfterLock() {
  const std::uint64_t stopsBefore = stops;
  engine::Loop& loop = world().loop();
  co_await engine::Delay(loop.clock(), kLockSeconds, &loop.mainThreadQueue());
  // A rider stopped meanwhile (pushed, killed, finished) stays stopped.
  if (stops == stopsBefore) canChangeState = true;
}

void CharacterController::SetOnFirstRoad() {
  if (characterMovement) characterMovement->SetupStartPosition();
  if (startRoad) SetOnRoad(*startRoad);
  if (characterMovement) characterMovement->SetInStartPosition();
}

void CharacterController::ApplyForwardAdditionalSpeed(const AdditionalSpeed& settings) {
  StartCoroutine(ForwardBoost(settings));
}

engine::Routine CharacterController::ForwardBoost(AdditionalSpeed settings) {
  if (settings.finalAdditionalSpeed > 0 && characterView) characterView->ActivateTrail();
  co_await ChangeAdditionalSpeed(settings.finalAdditionalSpeed, settings.toFinalSpeed, &IsIncreasingAdditionalSpeed);
  co_await engine::WaitForSeconds(settings.affectDuration);
  co_await ChangeAdditionalSpeed(0, settings.fromFinalSpeed, &IsDecreasingAdditionalSpeed);
}

engine::Routine CharacterController::ChangeAdditionalSpeed(float finalSpeed, float changeSpeedDelta,
                                                           Condition changeSpeedCond) {
  if (!physicalProperties) co_return;
  // Other boosts change the same value meanwhile: it is read afresh every frame.
  while (physicalProperties && changeSpeedCond(physicalProperties->forwardAdditionalSpeed, finalSpeed) &&
         !IsAlmostEqual(physicalProperties->forwardAdditionalSpeed, finalSpeed, changeSpeedDelta)) {
    physicalProperties->forwardAdditionalSpeed += changeSpeedDelta * time().deltaTime();
    co_await engine::NextFrame();
  }
  if (physicalProperties) physicalProperties->forwardAdditionalSpeed = finalSpeed;
}

void CharacterController::ApplySideAdditionalSpeed(float speed) {
  if (characterMovement) characterMovement->SetAdditionalSpeed(characterMovement->AdditionalSpeed() + speed);
}

void CharacterController::Stop() {
  ++stops;
  canChangeState = false;
  StopMoving();
  StopFalling();
}

void CharacterController::Win() {
  if (stops == 0) won = true;  // a rider knocked out of the race first does not finish it
  DisableParts();
  StartCoroutine(WinRoutine());
}

engine::Routine CharacterController::WinRoutine() {
  DisableAllCollisions();
  if (characterView) characterView->SetWinState(true);
  co_await engine::WaitForSeconds(kWinRideSeconds);
  Stop();
  if (characterView) characterView->SetWinState(false);
}

void CharacterController::Die() {
  if (rigidbody) rigidbody->SetKinematic(true);
  DisableAllCollisions();
  DisableParts();
  if (characterView) characterView->SetDeathState();
}

void CharacterController::DisableParts() {
  if (characterMovement) characterMovement->SetEnabled(false);
  if (characterRotation) characterRotation->SetEnabled(false);
}

void CharacterController::DisableAllCollisions() {
  const int layer = world().layers().NameToLayer(kDeadLayer);
  if (layer < 0) {
    engine::Log::Error("The project has no layer named \"{0}\": the rider '{1}' keeps its layers", kDeadLayer,
                       gameObject().name());
    return;
  }
  SetLayerRecursively(gameObject(), layer);
}

}  // namespace race
