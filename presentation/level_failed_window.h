#pragma once

#include <string_view>

#include "core/di/injectable.h"
#include "levels/level_signals.h"
#include "presentation/level_end_window.h"

namespace presentation {

// The result window after a loss; its close raises LevelFailed.
class LevelFailedWindow : public LevelEndWindow {
 public:
  static constexpr std::string_view kName = "LevelFailedWindow";

 protected:
  void BeforeClosing() override;

 private:
  di::Inject<levels::LevelFailed> levelFailed{this};
};

}  // namespace presentation
