#include "app/race_driver.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/core.h>

#include "engine/log/log.h"
#include "levels/level.h"
#include "levels/level_based_configs.h"
#include "levels/level_config.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"
#include "race/level/vorpelquist_level.h"
#include "race/path/level_view_provider.h"

namespace vorpelquist {

RaceDriver::RaceDriver(engine::Loop& loop, di::InjectionBinder& binder, int races, RaceReport* report)
    : loop(loop), binder(binder), timer(binder.GetInstance<race::ITimer>()),
      levelView(binder.GetInstance<race::ILevelViewProvider>()), races(races), report(report) {
  // The statistics count the races from the first start on: made now, they hear of it.
  binder.GetInstance<race::IPlayerStatistic>();
  frameHandler = loop.AddPhaseHandler(engine::FramePhase::Update, [this] { Frame(); });
  // Play is pressed on the frame after the first level is ready, as a person's tap would come.
  readyToStart = binder.GetInstance<levels::LevelReadyToStart>()->Connect([this](const levels::Level&) {
    if (!playPending) return;
    playPending = false;
    After(0, [this] { this->binder.GetInstance<levels::LevelStarted>()->Dispatch(); });
  });
  started = binder.GetInstance<levels::LevelStarted>()->Connect([this] { raceStart = this->loop.time().time(); });
  completing = binder.GetInstance<levels::LevelCompleting>()->Connect([this] { RaceEnded(true); });
  failing = binder.GetInstance<levels::LevelFailing>()->Connect([this] { RaceEnded(false); });
}

RaceDriver::~RaceDriver() { loop.RemovePhaseHandler(frameHandler); }

void RaceDriver::Frame() {
  const auto& time = loop.time();
  const bool counting = timer->IsCountingTime();
  if (counting && !riding) rideStart = time.time();
  riding = counting;
  if (raceStart && time.time() - *raceStart > kMaxRaceSeconds && !stuck) {
    stuck = true;
    engine::Log::Error("The race of level {0} has not ended after {1} seconds; the autopilot stops the game",
                       binder.GetInstance<levels::ILevelProvider>()->CurrentLevelNumber(), kMaxRaceSeconds);
    loop.Quit();
  }
  if (watchingBots) WatchBots();
  if (pending && time.realtimeSinceStartup() >= pending->dueRealSeconds) {
    auto dispatch = std::move(pending->dispatch);
    pending.reset();
    dispatch();
  }
}

void RaceDriver::After(double delaySeconds, std::function<void()> signal) {
  // At least one frame later, so a signal is never raised from inside another's dispatch.
  pending = Pending{loop.time().realtimeSinceStartup() + delaySeconds, std::move(signal)};
}

void RaceDriver::RaceEnded(bool playerWon) {
  raceStart.reset();
  raceEnd = loop.time().time();
  (playerWon ? won : lost) += 1;
  const RaceRecord race = Record(playerWon);
  fmt::print("{}\n", ConsoleLine(race));
  std::fflush(stdout);
  if (report != nullptr) {
    try {
      report->Add(race);
    } catch (const std::exception& error) {
      engine::Log::Error("{0}; the report stops here", error.what());
      report = nullptr;
    }
  }
  if (races >= 0 && won + lost >= races) {
    loop.Quit();
    return;
  }
  const auto& settings = *binder.GetInstance<levels::LevelBasedConfigs>()->LevelSettings;
  if (playerWon) {
    watchingBots = true;
    botsTimed.clear();
    bestBotGap.reset();
    After(settings.LevelCompleteDelay + kReadingSeconds, [this] {
      TellBots();
      binder.GetInstance<levels::LevelCompleted>()->Dispatch();
    });
  } else {
    After(settings.LevelFailDelay + kReadingSeconds, [this] { binder.GetInstance<levels::LevelFailed>()->Dispatch(); });
  }
}

void RaceDriver::WatchBots() {
  const race::VorpelquistLevel* view = levelView->Level();
  if (view == nullptr) return;
  for (const race::CharacterController* rider : view->Characters()) {
    if (rider == view->Player() || rider->Outcome() != race::RideOutcome::Finished) continue;
    if (std::find(botsTimed.begin(), botsTimed.end(), rider) != botsTimed.end()) continue;
    botsTimed.push_back(rider);
    const double gap = loop.time().time() - raceEnd;
    if (gap > 0 && (!bestBotGap || gap < *bestBotGap)) bestBotGap = gap;
  }
}

void RaceDriver::TellBots() {
  watchingBots = false;
  const int level = binder.GetInstance<levels::ILevelProvider>()->CurrentLevelNumber() - 1;
  if (bestBotGap)
    engine::Log::Info("The best bot behind the player on level {0} finished {1:.2f} s after it", level, *bestBotGap);
  else
    engine::Log::Info("No bot behind the player on level {0} finished within {1:.1f} s of it", level,
                      loop.time().time() - raceEnd);
}

RaceRecord RaceDriver::Record(bool playerWon) const {
  RaceRecord race;
  auto levelProvider = binder.GetInstance<levels::ILevelProvider>();
  const levels::Level& level = levelProvider->CurrentLevel();
  race.level = level.LevelNumber();
  race.levelId = level.Config()->LevelId;
  race.area = level.Config()->AreaId;
  race.won = playerWon;
  race.raceSeconds = std::max(0.0, raceEnd - rideStart);
  race.attempt = binder.GetInstance<race::IPlayerStatistic>()->Attempt();
  int botsWonFirst = 0;
  if (const race::VorpelquistLevel* view = levelView->Level()) {
    for (const race::CharacterController* rider : view->Characters()) {
      if (rider == view->Player()) continue;
      switch (rider->Outcome()) {
        case race::RideOutcome::Finished:
          ++race.botsFinished;
          ++botsWonFirst;
          break;
        case race::RideOutcome::Fallen:
          ++race.botsFell;
          break;
        case race::RideOutcome::Riding:
          ++race.botsRiding;
          break;
      }
    }
  }
  if (playerWon) race.place = botsWonFirst + 1;
  race.simSeconds = loop.time().unscaledTime();
  race.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  race.rssBytes = ResidentBytes();
  return race;
}

}  // namespace vorpelquist
