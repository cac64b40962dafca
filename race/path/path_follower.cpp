#include "race/path/path_follower.h"

#include "engine/loop/time.h"
#include "engine/scene/transform.h"

namespace race {

PathFollower::AnchorPlacement PathFollower::SetOn(engine::SplinePath& newPath) {
  path = newPath;
  pathTime = newPath.ClosestTime(transform().position());
  distance = pathTime * newPath.length();
  // Without an anchor on the template the root stands in, so a landing still snaps.
  const engine::Transform& anchor = bottomAnchor ? bottomAnchor->transform() : transform();
  const engine::SplinePath::Placement placement = newPath.PlacementAt(pathTime);
  AnchorPlacement before;
  before.position = anchor.position();
  transform().SetPosition(placement.point);
  before.rotation = anchor.rotation();
  transform().SetRotation(placement.rotation);
  return before;
}

void PathFollower::StartMoving() {
  StopMoving();
  moveRoutine = StartCoroutine(Move());
}

void PathFollower::StopMoving() {
  if (moveRoutine) StopCoroutine(moveRoutine);
  moveRoutine = {};
}

float PathFollower::Length() const { return path ? path->length() : 0.0f; }

engine::Routine PathFollower::Move() {
  float stepSeconds = Component::time().deltaTime();  // the first step runs at once, on the frame's time
  for (;;) {
    const engine::SplinePath* followed = path.Get();
    if (followed == nullptr || !rb || !physicalProperties) co_return;
    distance += (physicalProperties->pathFollowingSpeed + physicalProperties->forwardAdditionalSpeed) * stepSeconds;
    const float length = followed->length();
    // A path of no length is a single point: its end is reached at once.
    pathTime = length > 0 ? distance / length : 1.0f;
    const engine::SplinePath::Placement placement = followed->PlacementAt(pathTime);
    rb->MovePosition(placement.point);
    rb->MoveRotation(placement.rotation);
    if (IsEnd()) {  // the last 1% of a path is never ridden
      moveRoutine = {};
      Stop();
      co_return;
    }
    co_await engine::WaitForPhysicsStep();
    stepSeconds = Component::time().fixedDeltaTime();
  }
}

}  // namespace race
