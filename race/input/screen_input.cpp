/*
 * Narrows the game's finger signals to one captured finger. A hold inside the band stores the
 * finger's index, drags and the release are matched against it, and the release frees it for the
 * next hold.
 */
#include "race/input/screen_input.h"

#include "engine/ui/ui_system.h"

namespace race {

void ScreenInput::PostConstruct() {
  held = gameInput->OnHold.Connect(this, &ScreenInput::OnHold);
  dragged = gameInput->OnDrag.Connect(this, &ScreenInput::OnDrag);
  released = gameInput->OnHoldEnd.Connect(this, &ScreenInput::OnHoldEnd);
  // Must come before the two products below, which read the shares it sets: 0.25 of a 2000 pixel
  // height gives 500.
  CalculateActiveZone();
  const auto height = static_cast<float>(platform->ScreenHeight());
  minScreenYPosition = StartScreenPercent * height;
  maxScreenYPosition = EndScreenPercent * height;
}

void ScreenInput::OnHold(const engine::Finger& finger) {
  const float y = finger.screenPosition.y;
  if (y < minScreenYPosition || y > maxScreenYPosition) return;
  // kNoFinger is negative, so an index of 0 or more means a finger is already captured.
  if (fingerIndex >= 0 && fingerIndex != finger.index) return;
  if (engine::ui::UiSystem::Of(*world).IsBlockingDrag(finger.index)) return;
  fingerIndex = finger.index;
  OnTopHold.Dispatch(finger);
}

void ScreenInput::OnDrag(const engine::Finger& finger) {
  if (finger.index == fingerIndex) OnTopDrag.Dispatch(finger);
}

void ScreenInput::OnHoldEnd(const engine::Finger& finger) {
  if (finger.index != fingerIndex) return;
  fingerIndex = kNoFinger;
  OnTopHoldEnd.Dispatch(finger);
}

}  // namespace race
