#pragma once

#include "core/di/scoped_connection.h"
#include "core/di/view.h"
#include "engine/loop/routine.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "levels/level_signals.h"
#include "race/path/level_view_provider.h"

namespace presentation {

// The HUD's progress bar: the filled image follows the player's share of the level's road
// length, re-aimed once a second with a one-second tween, so it trails the rider by up to about
// two seconds. It fills up at the finish and stays full until the next race starts.
class LevelProgressDisplay : public di::View {
 public:
  engine::Ref<engine::ui::Image> slicedFilledImage;  // set on the HUD; its fill amount is the bar

  // Shows `percent` (0..1) through the same one-second tween the bar uses.
  void TryDisplayPercent(float percent);

  static constexpr float kStepSeconds = 1;  // between the bar's re-aims, and each tween's length

 protected:
  void OnStart() override;

 private:
  engine::Routine Display();
  void OnLevelStarted();
  void OnLevelCompleting();
  void FillTo(float target);

  di::Inject<race::ILevelViewProvider> levelViewProvider{this};
  di::Inject<levels::LevelCompleting> levelCompleting{this};
  di::Inject<levels::LevelStarted> levelStarted{this};
  di::ScopedConnection completing, started;
  // The last fill tween, shared by every bar: the one a finish kills before it fills the bar.
  static engine::TweenHandle fillTween;
};

}  // namespace presentation
