#pragma once

#include "core/di/view.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"

namespace saves {

// The debug panel's "reset saves" button: forgets every preference and the save, then quits, so
// the next start is a fresh install. The panel's button calls OnClick.
class ResetSavesDebugButton : public di::View {
 public:
  // The save's backup goes too: a start that finds no save file takes the backup, which would
  // bring the old progress straight back.
  void OnClick();

 private:
  di::Inject<engine::Preferences> preferences{this};
  di::Inject<engine::Platform> platform{this};
};

}  // namespace saves
