#pragma once

#include "core/di/signal.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace race {

// Tells listeners of the trigger contacts of its object: each event takes the collider on the far
// side (never null). Level objects and pusher zones listen to the source set on them.
class TriggerSource : public engine::Component {
 public:
  di::Signal<engine::Collider*> OnEnter;
  di::Signal<engine::Collider*> OnStay;
  di::Signal<engine::Collider*> OnExit;

  void OnTriggerEnter(engine::Collider& other) override { OnEnter.Dispatch(&other); }
  void OnTriggerStay(engine::Collider& other) override { OnStay.Dispatch(&other); }
  void OnTriggerExit(engine::Collider& other) override { OnExit.Dispatch(&other); }
};

}  // namespace race
