#pragma once

#include "core/di/view.h"
#include "levels/level_signals.h"

namespace debug {

// The debug panel's buttons that end the race as won or lost. The rider is not told, so it may
// still send its own result later in the same race.
class LevelDebug : public di::View {
 public:
  void Complete() { GameCompleting->Dispatch(); }
  void Fail() { GameFailing->Dispatch(); }

 private:
  di::Inject<levels::LevelCompleting> GameCompleting{this};
  di::Inject<levels::LevelFailing> GameFailing{this};
};

}  // namespace debug
