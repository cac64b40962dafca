#pragma once

#include <string_view>

#include "core/di/injectable.h"
#include "levels/level_signals.h"
#include "presentation/level_end_window.h"

namespace presentation {

// The result window after a win; its close raises LevelCompleted.
class LevelCompletedWindow : public LevelEndWindow {
 public:
  static constexpr std::string_view kName = "LevelCompletedWindow";

 protected:
  void BeforeClosing() override;

 private:
  di::Inject<levels::LevelCompleted> levelCompleted{this};
};

}  // namespace presentation
