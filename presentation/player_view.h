#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/anim/particle_effect.h"
#include "engine/input/finger.h"
#include "engine/scene/ref.h"
#include "presentation/character_view.h"
#include "race/input/swipe_screen_input.h"

namespace presentation {

// The player's rider's view: from the level start on it leans with the steering finger's drags,
// and it shows wind lines while the rider is in the air.
class PlayerView : public CharacterView {
 public:
  void StartGroundMovement() override;
  void StartAirMovement(bool withTrick) override;
  void SetDeathState() override;

  engine::Ref<engine::ParticleEffect> windlines;  // set on the template

 protected:
  // A later level start listens afresh rather than twice.
  void OnLevelStarted() override;

 private:
  void OnTopDrag(const engine::Finger& finger);
  void StopWindlines();

  di::Inject<race::SwipeScreenInput> swipeScreenInput{this};
  di::ScopedConnection dragged;
};

}  // namespace presentation
