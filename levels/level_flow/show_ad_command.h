#pragma once

#include <string>

#include "ads/advertiser.h"
#include "core/di/command.h"
#include "engine/loop/task.h"
#include "levels/level_provider.h"

namespace levels {

// Shows the level-end interstitial when the advertiser allows one for the level just played,
// holding the list until it is over. However the ad ends, failing included, the list goes on.
class ShowAdCommand : public di::Command {
 public:
  void Execute() override;

 protected:
  virtual std::string Placement() const = 0;

 private:
  engine::Task<void> ShowAndRelease();

  di::Inject<ads::IAdvertiser> advertiser{this};
  di::Inject<ILevelProvider> levelProvider{this};
};

// After a win the level number has already moved on, so the number checked is the level won.
class ShowAdAfterWinCommand : public ShowAdCommand {
 public:
  static constexpr const char* kPlacement = "Level_Complete";

 protected:
  std::string Placement() const override { return kPlacement; }
};

// After a loss the number has not moved: the number checked is one below the level lost.
class ShowAdAfterLoseCommand : public ShowAdCommand {
 public:
  static constexpr const char* kPlacement = "Level_Failed";

 protected:
  std::string Placement() const override { return kPlacement; }
};

}  // namespace levels
