#include "core/async/coroutiner_context_view.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/async/execute_in_next_frame.h"
#include "engine/log/log.h"

namespace core {
namespace {

// Coroutine parameters are copied into its frame, so they outlive the caller.
engine::Routine InvokeAfterSeconds(Action action, float delaySeconds) {
  co_await engine::WaitForSeconds(delaySeconds);
  action();
}

// Calls the actions in order. The pass runs over a copy of the list, so an action may add or
// remove entries (its own included) safely; such changes count from the next frame. A failure
// ends the pass: the actions after it wait for the next frame.
void RunPass(const std::vector<Action>& actions) {
  const std::vector<Action> pass = actions;
  for (const Action& action : pass) {
    try {
      action();
    } catch (...) {
      engine::Log::Exception(std::current_exception());
      return;
    }
  }
}

void RemoveFirst(std::vector<Action>& actions, const Action& action) {
  if (const auto found = std::find(actions.begin(), actions.end(), action); found != actions.end())
    actions.erase(found);
}

}  // namespace

engine::RoutineHandle CoroutinerContextView::StartCoroutine(engine::Routine routine) {
  return Component::StartCoroutine(std::move(routine));
}

void CoroutinerContextView::PerformOnUpdate(const Action& action) { updateActions.push_back(action); }

void CoroutinerContextView::PerformOnLateUpdate(const Action& action) {
  lateUpdateActions.push_back(action);
}

void CoroutinerContextView::StopAction(const Action& action) {
  RemoveFirst(updateActions, action);
  RemoveFirst(lateUpdateActions, action);
}

engine::RoutineHandle CoroutinerContextView::DelayedInvoke(Action action, float delaySeconds) {
  if (delaySeconds > 0) return StartCoroutine(InvokeAfterSeconds(std::move(action), delaySeconds));
  return ExecuteInNextFrame(*this, std::move(action));
}

void CoroutinerContextView::Update() { RunPass(updateActions); }

void CoroutinerContextView::LateUpdate() { RunPass(lateUpdateActions); }

}  // namespace core
