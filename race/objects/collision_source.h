#pragma once

#include "core/di/signal.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"

namespace race {

// Tells listeners of the solid contacts of its object. The contact record is valid only while
// its event is being dispatched.
class CollisionSource : public engine::Component {
 public:
  di::Signal<engine::Collision> OnEnter;
  di::Signal<engine::Collision> OnStay;
  di::Signal<engine::Collision> OnExit;

  void OnCollisionEnter(const engine::Collision& collision) override { OnEnter.Dispatch(collision); }
  void OnCollisionStay(const engine::Collision& collision) override { OnStay.Dispatch(collision); }
  void OnCollisionExit(const engine::Collision& collision) override { OnExit.Dispatch(collision); }
};

}  // namespace race
