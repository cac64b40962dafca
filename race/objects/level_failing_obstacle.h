#pragma once

#include "race/objects/obstacle.h"

namespace race {

// A deadly volume or solid: a rider touching it stops and dies. It listens to its trigger source
// if one is set, else to its collision source, never to both.
class LevelFailingObstacle : public Obstacle {
 protected:
  void Subscribe() override {
    if (triggerSource)
      ListenToTriggerEnter();
    else
      ListenToCollisionEnter();
  }
  void OnRiderEnter(CharacterController& rider) override {
    rider.Stop();
    rider.Die();
  }
};

}  // namespace race
