#pragma once

#include "core/di/signal.h"
#include "core/di/view.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_scheduler.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/spline/spline_path.h"
#include "race/path/physical_properties.h"

namespace race {

// Carries a rider's kinematic root along a road's path by distance travelled, one step right
// after every physics step, at the road speed plus the current forward boost.
class PathFollower : public di::View {
 public:
  // Where the bottom anchor was before SetOn moved the root.
  struct AnchorPlacement {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  // Set on the template: the root's body and speeds, and the rider's bottom anchor.
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<PhysicalProperties> physicalProperties;
  engine::Ref<engine::GameObject> bottomAnchor;

  // Raised once the end of the path is reached (path time above 0.99).
  di::Signal<> OnStop;

  // Follows `path` from its point closest to the root, snapping the root there in this frame.
  AnchorPlacement SetOn(engine::SplinePath& path);
  void StartMoving();  // restarts the move routine
  void StopMoving();
  void Stop() { OnStop.Dispatch(); }

  float Length() const;  // the followed path's length; 0 without one
  bool IsEnd() const { return pathTime > 0.99f; }  // following ends past 99% of the path
  float distanceTravelled() const { return distance; }
  float time() const { return pathTime; }  // path time; hides Component::time(), the frame's

 private:
  engine::Routine Move();

  engine::Ref<engine::SplinePath> path;
  float distance = 0;
  float pathTime = 0;
  engine::RoutineHandle moveRoutine;
};

}  // namespace race
