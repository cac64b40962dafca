#pragma once

#include "core/di/scoped_connection.h"
#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "levels/level_signals.h"
#include "race/clock/timer.h"

namespace race {

// The race timer on the HUD: shown from LevelStarted to LevelEnded, its text following the timer
// every frame while it counts. Hidden, its object is inactive and gets no frames, but stays
// subscribed, so the next LevelStarted shows it again.
class TimerView : public di::View {
 public:
  engine::Ref<engine::ui::Text> timeText;  // set on the HUD

  void Update() override;

  void ShowTimer() { SetVisibility(true); }
  void HideTimer() { SetVisibility(false); }

 protected:
  void OnStart() override;

 private:
  void SetVisibility(bool visible);
  void WriteText();

  di::Inject<ITimer> timer{this};
  di::Inject<levels::LevelStarted> levelStarted{this};
  di::Inject<levels::LevelEnded> levelEnded{this};
  di::ScopedConnection started;
  di::ScopedConnection ended;
};

}  // namespace race
