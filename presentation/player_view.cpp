#include "presentation/player_view.h"

namespace presentation {

void PlayerView::OnLevelStarted() { dragged = swipeScreenInput->OnTopDrag.Connect(this, &PlayerView::OnTopDrag); }

void PlayerView::OnTopDrag(const engine::Finger& finger) { BendCharacter(finger.scaledDelta.x); }

void PlayerView::StartGroundMovement() {
  CharacterView::StartGroundMovement();
  StopWindlines();
}

void PlayerView::StartAirMovement(bool withTrick) {
  CharacterView::StartAirMovement(withTrick);
  if (windlines) windlines->Play();
}

void PlayerView::SetDeathState() {
  CharacterView::SetDeathState();
  StopWindlines();
}

void PlayerView::StopWindlines() {
  if (windlines) windlines->Stop();
}

}  // namespace presentation
