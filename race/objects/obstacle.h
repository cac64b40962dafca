#pragma once

#include <vector>

#include "core/di/scoped_connection.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "race/objects/collision_source.h"
#include "race/objects/trigger_source.h"
#include "race/riders/character_controller.h"

namespace race {

// A level object that acts on the riders touching it: the rider meant is the controller on the
// body of the touching collider, and touches of anything else are ignored. It listens to its
// sources from its Awake, so a rider already inside when the area wakes is seen.
class Obstacle : public engine::Component {
 public:
  // Set in the area, before the object wakes.
  engine::Ref<TriggerSource> triggerSource;
  engine::Ref<CollisionSource> collisionSource;
  bool IsActive = true;

  void Awake() final { Subscribe(); }

 protected:
  // By default a rider entering the trigger.
  virtual void Subscribe() { ListenToTriggerEnter(); }
  void ListenToTriggerEnter();
  void ListenToTriggerExit();
  void ListenToCollisionEnter();

  virtual void OnRiderEnter(CharacterController& /*rider*/) {}
  virtual void OnRiderExit(CharacterController& /*rider*/) {}

 private:
  void Enter(const engine::Collider& collider);
  void Exit(const engine::Collider& collider);

  std::vector<di::ScopedConnection> connections;
};

}  // namespace race
