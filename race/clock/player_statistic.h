#pragma once

#include <chrono>

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/loop/clock.h"
#include "levels/level_signals.h"

namespace race {

// What the game's analytics report about the player's levels in this run of the game.
class IPlayerStatistic {
 public:
  virtual ~IPlayerStatistic() = default;
  // True until the first level of the run has ended.
  virtual bool IsFirstLevelInSession() const = 0;
  // Wall-clock seconds of the level under way, or of the last one once it has ended; 0 before
  // the first level starts.
  virtual float LevelTime() const = 0;
  // Levels started in this run, restarts and repeats included; never reset.
  virtual int Attempt() const = 0;
};

// Lives for the whole run; the times are UTC from the engine's clock, unaffected by the time
// scale.
class PlayerStatistic : public IPlayerStatistic, public di::Injectable {
 public:
  void PostConstruct() override;

  bool IsFirstLevelInSession() const override { return isFirstLevelInSession; }
  float LevelTime() const override;
  int Attempt() const override { return attempt; }

  void OnLevelStarted();
  // A level that ends while none is under way (a restart before the first start, a second end)
  // keeps the last level's time.
  void OnLevelEnded();

 private:
  using TimePoint = std::chrono::system_clock::time_point;

  di::Inject<levels::LevelStarted> levelStarted{this};
  di::Inject<levels::LevelEnded> levelEnded{this};
  di::Inject<engine::Clock> clock{this};  // UTC now
  bool isFirstLevelInSession = true;
  int attempt = 0;
  TimePoint levelStartTime;
  TimePoint levelEndTime;
  bool isLevelEnded = true;  // no level under way: before the first start the times are equal
  di::ScopedConnection started;
  di::ScopedConnection ended;
};

}  // namespace race
