#pragma once

#include <string_view>

#include "core/di/injectable.h"
#include "levels/level_signals.h"
#include "ui/window.h"

namespace presentation {

// The window before the first race of a launch: its play button starts the race and closes it.
class HomeWindow : public ui::Window<> {
 public:
  static constexpr std::string_view kName = "HomeWindow";

  // Wired to the play button on the template. Only the first press counts: it raises
  // LevelStarted, then closes the window; presses during the fade-out do nothing.
  void Play();

 private:
  di::Inject<levels::LevelStarted> levelStarted{this};
  bool isClosing = false;
};

}  // namespace presentation
