#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/race_report.h"
#include "core/di/injection_binder.h"
#include "core/di/scoped_connection.h"
#include "engine/loop/loop.h"
#include "race/clock/timer.h"
#include "race/path/level_view_provider.h"

namespace vorpelquist {

// Plays races one after another the way the level flow allows without its windows: it starts
// the first level as the home window's play button would, goes on after each race as the
// level-end windows' continue buttons would (once the flow's own wait after the race is over),
// tells each race on the console and in the report, and quits the game after `races` races.
class RaceDriver {
 public:
  // `races` negative: no limit. `report` may be null. Listens from now until it is destroyed,
  // which must happen before `loop` goes.
  RaceDriver(engine::Loop& loop, di::InjectionBinder& binder, int races, RaceReport* report);
  ~RaceDriver();
  RaceDriver(const RaceDriver&) = delete;
  RaceDriver& operator=(const RaceDriver&) = delete;

  int RacesWon() const { return won; }
  int RacesLost() const { return lost; }
  // A race ran longer than any shipped level could take, so the run was stopped.
  bool Stuck() const { return stuck; }

  static constexpr double kMaxRaceSeconds = 600;  // game time from LevelStarted
  // What a person takes to read a result before pressing continue, beyond the flow's own wait:
  // the bots still riding go on meanwhile, and those that finish are timed against the player.
  static constexpr double kReadingSeconds = 3;

 private:
  void RaceEnded(bool playerWon);
  RaceRecord Record(bool playerWon) const;
  void Frame();
  // Times the bots that cross the line after the player, while the finished level is still on.
  void WatchBots();
  void TellBots();
  // Dispatches `signal` on the first frame at least `delaySeconds` of real time from now.
  void After(double delaySeconds, std::function<void()> signal);

  engine::Loop& loop;
  di::InjectionBinder& binder;
  std::shared_ptr<race::ITimer> timer;                   // read every frame
  std::shared_ptr<race::ILevelViewProvider> levelView;  // read every frame after a win
  int races;
  RaceReport* report;
  std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
  engine::Loop::HandlerId frameHandler;
  di::ScopedConnection readyToStart, started, completing, failing;
  bool playPending = true;  // the first level waits for play
  bool riding = false;      // the race clock runs
  std::optional<double> raceStart;  // game seconds at LevelStarted, while a race is on
  bool stuck = false;
  double rideStart = 0;     // game seconds at the ride start
  double raceEnd = 0;
  int won = 0;
  int lost = 0;
  struct Pending {
    double dueRealSeconds;
    std::function<void()> dispatch;
  };
  std::optional<Pending> pending;
  bool watchingBots = false;
  std::vector<const void*> botsTimed;  // riders already counted as finished
  std::optional<double> bestBotGap;    // game seconds after the player
};

}  // namespace vorpelquist
