#pragma once

#include "core/di/injectable.h"
#include "race/input/screen_input.h"
#include "race/input/screen_input_settings.h"

namespace race {

// The game's screen filter: the band is the settings record's swipeActiveZone. Without its record
// (the settings have logged why) the band stays the screen's bottom edge.
class SwipeScreenInput : public ScreenInput {
 protected:
  void CalculateActiveZone() override;

 private:
  di::Inject<ScreenInputSettings> screenInputSettings{this};
};

}  // namespace race
