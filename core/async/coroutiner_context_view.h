#pragma once

#include <vector>

#include "core/async/action.h"
#include "core/async/coroutine_provider.h"
#include "engine/scene/component.h"

namespace core {

// The root object's main-loop service: routines run on this component, and the two action lists
// are called in order every frame. It leaves Awake and Start to the class that derives from it;
// one that overrides Update or LateUpdate must call these to keep the lists running.
class CoroutinerContextView : public engine::Component, public ICoroutineProvider {
 public:
  engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
  void PerformOnUpdate(const Action& action) override;
  void PerformOnLateUpdate(const Action& action) override;
  void StopAction(const Action& action) override;

  // Calls `action` once `delaySeconds` of game time have passed when positive, else next frame.
  engine::RoutineHandle DelayedInvoke(Action action, float delaySeconds);

  void Update() override;
  void LateUpdate() override;
  // The actions watch services (the save scheduler looks for requests) whose work comes from
  // elsewhere in the frame, so on their own they give the frame nothing to do.
  bool HasFrameWork() const override { return false; }

 private:
  std::vector<Action> updateActions;
  std::vector<Action> lateUpdateActions;
};

}  // namespace core
