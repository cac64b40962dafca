#pragma once

#include "core/di/command.h"
#include "core/di/injection_binder.h"
#include "levels/level.h"
#include "levels/level_based_configs.h"
#include "levels/level_signals.h"
#include "levels/prefab_level_parent.h"

namespace levels {

// Puts the level's area into the scene, tells the game's level view preparer (when one is bound)
// and finishes at once, so the rest of the PrepareLevel list (the start camera) runs;
// LevelReadyToStart follows after the loading delay, in real time and at least a frame later.
class LoadLevelCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<Level> level{this};  // PrepareLevel's argument
  di::Inject<LevelReadyToStart> levelReadyToStart{this};
  di::Inject<PrefabLevelParent> levelParent{this};
  di::Inject<LevelBasedConfigs> config{this};
  di::Inject<di::InjectionBinder> binder{this};  // for the game's view of the level, if it binds one
};

// Holds its list for a delay of the level settings, in real time and at least one frame.
class LevelDelayCommand : public di::Command {
 public:
  void Execute() override;

 protected:
  virtual float DelaySeconds(const LevelSettings& settings) const = 0;

 private:
  di::Inject<LevelBasedConfigs> config{this};
};

// Between a won race and the completed-level window.
class WaitAfterLevelCompletingCommand : public LevelDelayCommand {
 protected:
  float DelaySeconds(const LevelSettings& settings) const override { return settings.LevelCompleteDelay; }
};

// Between a failed race and the failed-level window.
class WaitBeforeLevelFailedCommand : public LevelDelayCommand {
 protected:
  float DelaySeconds(const LevelSettings& settings) const override { return settings.LevelFailDelay; }
};

}  // namespace levels
