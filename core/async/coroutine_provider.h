#pragma once

#include "core/async/action.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_scheduler.h"

namespace core {

// The main-loop service: routines and per-frame actions hosted by the persistent root object, so
// a scene change never cuts them short. Main thread only.
class ICoroutineProvider {
 public:
  virtual ~ICoroutineProvider() = default;

  // Starts `routine` at once: its first step runs before this returns, up to its first wait.
  virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
  // Appends `action` to the list called every frame; appended twice, it runs twice a frame.
  virtual void PerformOnUpdate(const Action& action) = 0;
  // Appends `action` to the list called every frame after all Updates.
  virtual void PerformOnLateUpdate(const Action& action) = 0;
  // Removes the first entry equal to `action` from each list; one not in a list is ignored.
  virtual void StopAction(const Action& action) = 0;
};

}  // namespace core
