/*
 * Adds drag steering, wind lines and sounds to the shared rider view. Drags pass through OnTopDrag
 * into BendCharacter, and race moments go through Hear, which does nothing when no sound module is
 * bound.
 */
#include "presentation/player_view.h"

namespace presentation {

void PlayerView::OnLevelStarted() { dragged = swipeScreenInput->OnTopDrag.Connect(this, &PlayerView::OnTopDrag); }

// Just the sideways part counts: 35 to the right with bendCoef 70 moves the lean target by 0.5.
void PlayerView::OnTopDrag(const engine::Finger& finger) { BendCharacter(finger.scaledDelta.x); }

void PlayerView::StartGroundMovement() {
  CharacterView::StartGroundMovement();
  StopWindlines();
}

void PlayerView::StartAirMovement(bool withTrick) {
  CharacterView::StartAirMovement(withTrick);
  if (windlines) windlines->Play();
  Hear(sounds::RaceMoment::TakeOff);
}

void PlayerView::SetWinState(bool value) {
  CharacterView::SetWinState(value);
  if (value) Hear(sounds::RaceMoment::Finish);  // false is the end of the win's ride
}

void PlayerView::SetDeathState() {
  CharacterView::SetDeathState();
  // A crash in the air may have no landing after it to stop them.
  StopWindlines();
  Hear(sounds::RaceMoment::Crash);
}

void PlayerView::ActivateTrail() {
  CharacterView::ActivateTrail();
  Hear(sounds::RaceMoment::Boost);
}

// Shares the boost's sound but shows no trail.
void PlayerView::StartSidePush() { Hear(sounds::RaceMoment::Boost); }

void PlayerView::Hear(sounds::RaceMoment moment) const {
  if (sounds::IRaceSounds* heard = raceSounds.get()) heard->Play(moment);
}

void PlayerView::StopWindlines() {
  if (windlines) windlines->Stop();
}

}  // namespace presentation
