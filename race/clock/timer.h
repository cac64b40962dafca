#pragma once

#include "core/async/coroutine_provider.h"
#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/scene/world.h"
#include "levels/level_signals.h"

namespace race {

// The race clock: whole seconds of game time from the ride start until the level ends.
class ITimer {
 public:
  virtual ~ITimer() = default;
  // Whole seconds counted so far, or the final count once stopped; 0 before the first Init.
  virtual int Seconds() const = 0;
  virtual bool IsCountingTime() const = 0;
  // Starts a new count from now: called when the riders are released.
  virtual void Init() = 0;
};

// Idle, counting from Init, stopped at LevelEnded; the next Init starts a new count. Game time
// follows the time scale, so a slowed race shows slowed seconds.
class Timer : public ITimer, public di::Injectable {
 public:
  void PostConstruct() override;

  int Seconds() const override;
  bool IsCountingTime() const override { return isCountingTime; }
  void Init() override;
  // Stops the count. A level that ends while nothing is counted (a restart before the ride
  // started, a second end) leaves the last count as it was.
  void OnLevelEnded();

 private:
  float Now() const { return world->time().time(); }

  di::Inject<core::ICoroutineProvider> coroutineProvider{this};
  di::Inject<levels::LevelStarted> levelStarted{this};
  di::Inject<levels::LevelEnded> levelEnded{this};
  di::Inject<engine::World> world{this};  // its game time
  float startTime = 0;  // game seconds since the game started
  float endTime = 0;    // game seconds since the game started
  bool isCountingTime = false;
  di::ScopedConnection ended;
};

}  // namespace race
