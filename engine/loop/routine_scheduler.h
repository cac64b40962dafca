#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/routine.h"

namespace engine {

class Clock;
class Time;

// Names a started routine so it can be stopped; a default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineState {
  std::uint64_t id = 0;
  const void* owner = nullptr;
  class RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;  // owns the coroutine frames (nested ones through the root's locals)
  Routine::Handle leaf;  // the innermost suspended coroutine, the one to resume
  RoutineWait wait;
  bool running = false;
  bool stopRequested = false;
  bool failed = false;
  bool finished = false;
};

// Runs routines on the main thread. The frame loop calls ResumeFrameWaits once a frame after
// Update and ResumePhysicsStepWaits after each physics step. Stopping a routine destroys its
// coroutine frames; a routine stopped while it runs is destroyed when it next suspends. A body or
// a WaitUntil condition that throws is logged and ends its own routine only. Destroying the
// scheduler destroys every routine left, whatever their locals stop or start meanwhile.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, const Clock& clock) : time(time), clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first step before returning, up to its first wait. The handle is empty
  // when the routine ended within that step.
  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  int CountOwnedBy(const void* owner) const;
  // Whether a routine needs the coming frames: one waiting for a frame, a condition, an operation
  // or a physics step, or one whose timed wait is due. One waiting for a time still to come needs
  // none until then, so a loop waiting idle on the outside world may sleep meanwhile.
  bool HasRoutinesNeedingFrames() const;
  std::uint64_t startedCount() const { return nextId - 1; }  // routines started so far

  void ResumeFrameWaits();
  void ResumePhysicsStepWaits();
  void NotePhysicsStep() { ++physicsSteps; }  // called once per completed physics step
  std::int64_t physicsStepCount() const { return physicsSteps; }

  // Used by the wait instructions when a routine suspends.
  void Issue(RoutineState& state, Routine::Handle leaf, RoutineWait wait);

 private:
  class PassGuard;
  bool IsSatisfied(const RoutineWait& wait) const;
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void RemoveFinished();

  const Time& time;
  const Clock& clock;
  std::vector<std::unique_ptr<RoutineState>> routines;
  std::uint64_t nextId = 1;
  std::int64_t physicsSteps = 0;
  int passDepth = 0;  // passes under way; finished entries are removed only outside them
};

}  // namespace engine
