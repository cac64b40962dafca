#include "engine/loop/routine_scheduler.h"

#include <algorithm>

#include <exception>

#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/loop/time.h"

namespace engine {

// Marks a stretch during which entries must stay in the list; the last one out removes the
// finished entries.
class RoutineScheduler::PassGuard {
 public:
  explicit PassGuard(RoutineScheduler& scheduler) : scheduler(scheduler) { ++scheduler.passDepth; }
  ~PassGuard() {
    if (--scheduler.passDepth == 0) scheduler.RemoveFinished();
  }

 private:
  RoutineScheduler& scheduler;
};

RoutineScheduler::~RoutineScheduler() {
  // A routine's locals may stop or start others as they are destroyed: the entries stay in
  // place (the guard) and the walk is by index, so it also takes in any appended meanwhile.
  PassGuard guard(*this);
  for (size_t i = 0; i < routines.size(); ++i) Finish(*routines[i]);
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  auto state = std::make_unique<RoutineState>();
  state->id = nextId++;
  state->owner = owner;
  state->scheduler = this;
  state->root = routine.Release();
  state->leaf = state->root;
  state->root.promise().state = state.get();
  auto& entry = *state;
  routines.push_back(std::move(state));
  PassGuard guard(*this);  // keeps `entry` in the list until its handle is read
  Resume(entry);
  return entry.finished ? RoutineHandle{} : RoutineHandle{entry.id};
}

void RoutineScheduler::Issue(RoutineState& state, Routine::Handle leaf, RoutineWait wait) {
  state.leaf = leaf;
  wait.issuedFrame = time.currentFrame();
  wait.issuedStep = physicsSteps;
  if (wait.kind == RoutineWait::Kind::GameSeconds) wait.deadline += time.timeAsDouble();
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.deadline += clock.Now();
  state.wait = std::move(wait);
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  state.wait = {};
  state.leaf.resume();
  state.running = false;
  if (state.root.done() || state.failed || state.stopRequested) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  // Destroying the frames runs the routine's local destructors, which may reach the scheduler.
  PassGuard guard(*this);
  state.root.destroy();
}

void RoutineScheduler::RemoveFinished() {
  std::erase_if(routines, [](const auto& state) { return state->finished; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const auto found = std::find_if(routines.begin(), routines.end(), [&](const auto& state) {
    return state->id == handle.id && !state->finished;
  });
  if (found == routines.end()) return;
  if ((*found)->running)
    (*found)->stopRequested = true;
  else
    Finish(**found);
}

void RoutineScheduler::StopAll(const void* owner) {
  PassGuard guard(*this);
  for (size_t i = 0; i < routines.size(); ++i) {
    auto& state = *routines[i];
    if (state.owner != owner || state.finished) continue;
    if (state.running)
      state.stopRequested = true;
    else
      Finish(state);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines.begin(), routines.end(), [&](const auto& state) {
    return state->id == handle.id && !state->finished;
  });
}

int RoutineScheduler::CountOwnedBy(const void* owner) const {
  return static_cast<int>(std::count_if(routines.begin(), routines.end(), [&](const auto& state) {
    return state->owner == owner && !state->finished;
  }));
}

bool RoutineScheduler::IsSatisfied(const RoutineWait& wait) const {
  using Kind = RoutineWait::Kind;
  if (wait.kind == Kind::PhysicsStep || time.frameCount() <= wait.issuedFrame) return false;
  switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame: return true;
    case Kind::GameSeconds: return time.timeAsDouble() >= wait.deadline;
    case Kind::RealSeconds: return clock.Now() >= wait.deadline;
    case Kind::Until: return wait.condition();
    case Kind::Operation: return !wait.operation || wait.operation->isDone();
    case Kind::PhysicsStep: return false;
  }
  return false;
}

bool RoutineScheduler::HasRoutinesNeedingFrames() const {
  using Kind = RoutineWait::Kind;
  for (const auto& state : routines) {
    if (state->finished) continue;
    const RoutineWait& wait = state->wait;
    if (wait.kind == Kind::GameSeconds && time.timeAsDouble() < wait.deadline) continue;
    if (wait.kind == Kind::RealSeconds && clock.Now() < wait.deadline) continue;
    return true;
  }
  return false;
}

void RoutineScheduler::ResumeFrameWaits() {
  PassGuard guard(*this);
  // Routines started during the pass are appended and wait for a later frame anyway.
  const size_t count = routines.size();
  size_t i = 0;
  while (i < count) {
    try {
      for (; i < count; ++i) {
        auto& state = *routines[i];
        // A condition may stop its own routine: it is then finished though satisfied.
        if (!state.finished && !state.running && IsSatisfied(state.wait) && !state.finished) Resume(state);
      }
    } catch (...) {
      // Only a WaitUntil condition throws here (a body's failure stays in its routine): that
      // is the routine's own failure, like a throwing body, and ends that routine only.
      Log::Exception(std::current_exception());
      auto& state = *routines[i++];
      state.failed = true;
      Finish(state);
    }
  }
}

void RoutineScheduler::ResumePhysicsStepWaits() {
  PassGuard guard(*this);
  const size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    auto& state = *routines[i];
    if (!state.finished && !state.running && state.wait.kind == RoutineWait::Kind::PhysicsStep &&
        physicsSteps > state.wait.issuedStep)
      Resume(state);
  }
}

}  // namespace engine
