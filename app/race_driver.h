#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/button_tap.h"
#include "app/race_report.h"
#include "core/di/injection_binder.h"
#include "core/di/scoped_connection.h"
#include "engine/input/touch_input.h"
#include "engine/loop/loop.h"
#include "race/clock/timer.h"
#include "race/path/level_view_provider.h"
#include "ui/ui_builder.h"

namespace engine::ui {
class Button;
}

namespace vorpelquist {

// Plays races one after another through the game's windows, as a person would: it taps the home
// window's play button once that window is up, and each result window's continue button once the
// result has been read, with a finger on the screen (never a signal behind the windows' back).
// Each race is told on the console as its result window opens, with the windows opened since the
// line before, and in the report once the level-end interstitial that follows that window is
// over (or the next race starts without one, or the driver goes). The game quits once the last of
// `races` is told in full.
class RaceDriver {
 public:
  // `races` negative: no limit. `report` may be null. Listens from now until it is destroyed,
  // which must happen before `loop` and `input` go.
  RaceDriver(engine::Loop& loop, di::InjectionBinder& binder, engine::TouchInput& input, int races,
             RaceReport* report);
  ~RaceDriver();
  RaceDriver(const RaceDriver&) = delete;
  RaceDriver& operator=(const RaceDriver&) = delete;

  int RacesWon() const { return won; }
  int RacesLost() const { return lost; }
  // A race, or a wait for its window, ran longer than any shipped level could take, so the run
  // was stopped.
  bool Stuck() const { return stuck; }

  static constexpr double kMaxRaceSeconds = 600;  // game time from LevelStarted, or waited for a window
  // What a person takes to read a result before pressing continue, beyond the flow's own wait:
  // the bots still riding go on meanwhile, and those that finish are timed against the player.
  static constexpr double kReadingSeconds = 3;

 private:
  void RaceEnded(bool playerWon);
  RaceRecord Record(bool playerWon) const;
  void WindowOpening(ui::Window<>& window);
  void Report();
  // Writes the held race's line with how its interstitial ended (none: no interstitial).
  void WriteHeld(std::optional<std::string> interstitial);
  void Frame();
  // Times the bots that cross the line: before the player, and after it while the finished level
  // is still on.
  void WatchBots();
  void TellBots();
  // From the first frame at least `delaySeconds` of real time from now, taps the button of the
  // window of class W once it is open, and again while it stays open after a tap.
  template <class W>
  void TapAfter(double delaySeconds, const char* what);
  void TapPending();
  void Stop(const std::string& why);

  engine::Loop& loop;
  di::InjectionBinder& binder;
  std::shared_ptr<ui::UiBuilder> windows;
  ButtonTap tap;
  std::shared_ptr<race::ITimer> timer;                   // read every frame
  std::shared_ptr<race::ILevelViewProvider> levelView;  // read every frame after a win
  int races;
  RaceReport* report;
  std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
  engine::Loop::HandlerId frameHandler;
  di::ScopedConnection readyToStart, started, completing, failing, windowOpening, interstitialWatched;
  bool playPending = true;  // the first level waits for play
  std::vector<std::string> windowsOpened;  // since the last race's line
  std::optional<RaceRecord> unreported;     // the race just ended, until its result window opens
  struct Held {
    RaceRecord race;
    std::string placement;  // of its level-end interstitial
    double sinceGameSeconds;
  };
  std::optional<Held> held;  // the race told on the console, until its interstitial is resolved
  bool riding = false;      // the race clock runs
  std::optional<double> raceStart;  // game seconds at LevelStarted, while a race is on
  bool stuck = false;
  double rideStart = 0;     // game seconds at the ride start
  double raceEnd = 0;
  int won = 0;
  int lost = 0;
  struct Pending {
    double dueRealSeconds;
    double sinceGameSeconds;                  // when the tap was asked for
    const char* what;                         // what is to be tapped, for the stuck guard's line
    std::function<engine::ui::Button*()> button;  // the window's button; nullptr while it is not open
    std::function<void()> beforeTap;
    bool tapped = false;
  };
  std::optional<Pending> pending;
  bool watchingBots = false;
  std::vector<const void*> botsTimed;  // riders of this race already counted as finished
  std::optional<double> firstBotFinish;  // game seconds when the first bot finished before the player
  std::optional<double> bestBotGap;    // game seconds after the player
};

}  // namespace vorpelquist
