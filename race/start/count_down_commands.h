#pragma once

#include "core/di/command.h"
#include "race/clock/count_down_view.h"
#include "race/clock/timer.h"
#include "race/path/level_view_provider.h"

namespace race {

// Finishes once the level's start lights have all lit.
class LightCountDownCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ILevelViewProvider> levelViewProvider{this};
};

// Finishes once the screen's start graphic has played: the race clock starts and the riders are
// released, in that order, as it ends.
class CountDownCommand : public di::Command {
 public:
  void Execute() override;

 private:
  void StartRace();

  di::Inject<ITimer> timer{this};
  di::LazyInject<CountDownView> countDownView{this};
  di::Inject<ILevelViewProvider> levelViewProvider{this};
};

}  // namespace race
