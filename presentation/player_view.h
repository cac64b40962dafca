#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/anim/particle_effect.h"
#include "engine/input/finger.h"
#include "engine/scene/ref.h"
#include "presentation/character_view.h"
#include "race/input/swipe_screen_input.h"
#include "sounds/race_sounds.h"

namespace presentation {

// The player's rider's view: from the level start on it leans with the steering finger's drags,
// it shows wind lines while the rider is in the air, and it is heard: a whoosh at each take-off,
// the boost of a forward boost or a fan's push, the crash of its death and the jingle of its win.
class PlayerView : public CharacterView {
 public:
  void StartGroundMovement() override;
  void StartAirMovement(bool withTrick) override;
  void SetWinState(bool value) override;
  void SetDeathState() override;
  void ActivateTrail() override;
  void StartSidePush() override;

  engine::Ref<engine::ParticleEffect> windlines;  // set on the template

 protected:
  // A later level start listens afresh rather than twice.
  void OnLevelStarted() override;

 private:
  void OnTopDrag(const engine::Finger& finger);
  void StopWindlines();
  void Hear(sounds::RaceMoment moment) const;

  di::Inject<race::SwipeScreenInput> swipeScreenInput{this};
  di::OptionalInject<sounds::IRaceSounds> raceSounds{this};  // none: a race without the sound module
  di::ScopedConnection dragged;
};

}  // namespace presentation
