#pragma once

#include <optional>

#include "engine/loop/routine.h"
#include "engine/math/vector3.h"
#include "engine/physics/colliders.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "race/riders/character_view.h"
#include "race/steering/character_movement.h"

namespace race {

// A bot's movement part: a few times a second it looks ahead with two rays, one at each of its
// sides; when one meets an obstacle it searches a fan of parallel lanes across the road for the
// free one farthest from where it is, and slides there by a fixed step a frame. Sideways offsets
// are along the root's up axis (the road's path frame points it across the road); the root is the
// part's parent, or the part itself when it has none. Fans do not move bots.
class BotMovement : public CharacterMovement {
 public:
  // A lane the search found free: its point on the road (world) and its sideways offset.
  struct Lane {
    engine::Vector3 point;
    float offset;
  };

  BotMovement() { positionRatio = 1; }  // the slide is the fixed step; the part follows it at once

  float distanceBetweenObstacleRays = 1;    // units between neighbouring lanes
  float rayAmount = 5;                      // lanes in the fan, compared as a float
  float rayLength = 10;                     // units, every look-ahead ray
  float secondsBetweenObstacleChecks = 0.2f;  // read once, when the part starts
  engine::Ref<engine::BoxCollider> obstacleCollider;  // on the bot, set on the template
  int obstacleLayer = 0;                    // layer mask of what counts as an obstacle
  engine::Ref<ICharacterView> botView;      // leans while the bot slides

  float PlayerHalfWidth() const { return playerHalfWidth; }  // units; set at the start
  float TargetY() const { return targetY; }                  // the sideways offset to slide to

  // The target's x and z from the start position; the bot settles where its target is now.
  void SetStartPosition() override;
  // As the base, and the bot keeps the sideways place it lands on.
  void CompensateParentShift(const engine::Vector3& newPosition) override;

  // One look-ahead ray: from one unit above `startPosition` (world) along the root's forward.
  bool CheckForHit(const engine::Vector3& startPosition) const;
  // The free lane farthest from the part (the lowest one among equals); none when every lane is
  // blocked or only the lane the part stands exactly on is free.
  std::optional<Lane> CheckForFreeSpace() const;
  // Heads for the lane the search finds; with none, the bot keeps its lane.
  void CalculateTargetPosition();

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void ApplyAdditionalSpeed() override {}

 private:
  engine::Routine LookAhead();
  engine::Transform& Root() const;
  void MeasureHalfWidth();
  void Slide();

  float playerHalfWidth = 0;
  float targetY = 0;
};

}  // namespace race
