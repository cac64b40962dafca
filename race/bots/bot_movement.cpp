#include "race/bots/bot_movement.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

namespace race {
namespace {

constexpr double kSecondsAfterDodge = 0.5;  // more wait after a hit: the slide gets under way
constexpr float kSlideBand = 0.1f;          // units: closer than this to targetY the slide stops
constexpr float kSlideBend = 100;           // bend input for each frame of sliding

}  // namespace

void BotMovement::OnStart() {
  CharacterMovement::OnStart();
  StartCoroutine(LookAhead());
  MeasureHalfWidth();
}

void BotMovement::SetStartPosition() {
  CharacterMovement::SetStartPosition();
  targetY = targetPosition.y;
}

void BotMovement::CompensateParentShift(const engine::Vector3& newPosition) {
  CharacterMovement::CompensateParentShift(newPosition);
  targetY = targetPosition.y;
}

engine::Routine BotMovement::LookAhead() {
  const double period = secondsBetweenObstacleChecks;
  for (;;) {
    co_await engine::WaitForSeconds(period);
    if (!IsActive()) continue;
    const engine::Vector3 side = Root().up() * playerHalfWidth;
    const engine::Vector3 at = transform().position();
    if (CheckForHit(at - side) || CheckForHit(at + side)) {
      CalculateTargetPosition();
      co_await engine::WaitForSeconds(kSecondsAfterDodge);
    }
  }
}

// Triggers count: whatever stands on the obstacle layers is an obstacle, volume or solid.
bool BotMovement::CheckForHit(const engine::Vector3& startPosition) const {
  return engine::Physics::Of(world())
      .Raycast(startPosition + engine::Vector3::Up(), Root().forward(), rayLength, obstacleLayer,
               engine::QueryTriggers::Collide)
      .has_value();
}

std::optional<BotMovement::Lane> BotMovement::CheckForFreeSpace() const {
  const float halfSpan = (rayAmount - 1) * distanceBetweenObstacleRays * 0.5f;
  const engine::Transform& root = Root();
  const engine::Vector3 centre = root.position();
  const engine::Vector3 across = root.up();
  const engine::Vector3 part = transform().position();
  std::optional<Lane> chosen;
  float bestScore = 0;  // a lane the part stands exactly on never wins
  for (int k = 0; static_cast<float>(k) < rayAmount; ++k) {
    const float offset = -halfSpan + static_cast<float>(k) * distanceBetweenObstacleRays;
    const engine::Vector3 lane = centre + across * offset;
    if (CheckForHit(lane)) continue;
    const float score = (lane - part).SqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      chosen = Lane{lane, offset};
    }
  }
  return chosen;
}

void BotMovement::CalculateTargetPosition() {
  if (const std::optional<Lane> lane = CheckForFreeSpace()) targetY = lane->offset;
}

// The target slides in the air too; the base moves the part only on roads, and without drift.
void BotMovement::OnLateUpdate() {
  Slide();
  CharacterMovement::OnLateUpdate();
}

// A fixed step a frame, so the slide's speed follows the frame rate.
void BotMovement::Slide() {
  const float step = sideMoveSpeed / 100;
  const float gap = targetY - targetPosition.y;
  if (std::abs(gap) <= kSlideBand) return;
  const float direction = gap > 0 ? 1.0f : -1.0f;
  targetPosition.y += direction * step;
  if (botView) botView->BendCharacter(direction * kSlideBend);
}

engine::Transform& BotMovement::Root() const {
  engine::Transform* parent = transform().parent();
  return parent != nullptr ? *parent : transform();
}

// The width of the collider's world-aligned bounds along the world x axis.
void BotMovement::MeasureHalfWidth() {
  if (!obstacleCollider) {
    engine::Log::Error("The bot '{0}' has no obstacle collider: it looks ahead from its middle only",
                       gameObject().name());
    return;
  }
  const engine::Transform& box = obstacleCollider->transform();
  const engine::Quaternion rotation = box.rotation();
  const engine::Vector3 extent = engine::Vector3::Scale(obstacleCollider->size(), box.lossyScale()) * 0.5f;
  playerHalfWidth = std::abs((rotation * engine::Vector3::Right()).x) * extent.x +
                    std::abs((rotation * engine::Vector3::Up()).x) * extent.y +
                    std::abs((rotation * engine::Vector3::Forward()).x) * extent.z;
}

}  // namespace race
