#pragma once

#include "core/di/view.h"
#include "levels/level_signals.h"

namespace debug {

// The debug panel's buttons that end the race as won or lost. The rider is not told, so it may
// still send its own result later in the same race.
class LevelDebug : public di::View {
 public:
  void Complete() { gameCompleting->Dispatch(); }
  void Fail() { gameFailing->Dispatch(); }

 private:
  di::Inject<levels::LevelCompleting> gameCompleting{this};
  di::Inject<levels::LevelFailing> gameFailing{this};
};

}  // namespace debug
