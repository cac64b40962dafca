/*
 * Copies the band's two shares from the settings record; without one, both keep their default of
 * 0.
 */
#include "race/input/swipe_screen_input.h"

namespace race {

void SwipeScreenInput::CalculateActiveZone() {
  const auto& data = screenInputSettings->Data();
  if (!data) return;
  StartScreenPercent = data->swipeActiveZone.first;
  EndScreenPercent = data->swipeActiveZone.second;
}

}  // namespace race
