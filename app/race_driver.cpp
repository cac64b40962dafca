/*
 * Drives the game from race to race by reacting to level and window signals and by a check on
 * every frame. A race moves through three states: raceStart is set while it runs, unreported holds
 * its record until the result window opens, and held keeps it until its interstitial is over or
 * the next level starts. Taps run beside this through pending, which holds at most one wait. Frame
 * puts a time limit on each of these waits, times the bots and does the tapping.
 */
#include "app/race_driver.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "ads/ad_watch_result.h"
#include "ads/advertising_signals.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "levels/level.h"
#include "levels/level_based_configs.h"
#include "levels/level_config.h"
#include "levels/level_flow/show_ad_command.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "presentation/home_window.h"
#include "presentation/level_end_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"
#include "race/level/vorpelquist_level.h"
#include "race/path/level_view_provider.h"
#include "ui/window_signals.h"

namespace vorpelquist {
namespace {

// The button of the open window of class W: the first one in it that can be pressed.
template <class W>
engine::ui::Button* ButtonOf(const ui::UiBuilder& windows) {
  // An open window of class W without a pressable button is passed over, so nullptr means either
  // that no such window is open or that its buttons cannot be pressed yet.
  for (const auto& window : windows.CurrentWindows()) {
    auto* typed = dynamic_cast<W*>(window.Get());
    if (typed == nullptr) continue;
    for (auto* button : typed->gameObject().template GetComponentsInChildren<engine::ui::Button>())
      if (button->IsInteractable()) return button;
  }
  return nullptr;
}

}  // namespace

RaceDriver::RaceDriver(engine::Loop& loop, di::InjectionBinder& binder, engine::TouchInput& input, int races,
                       RaceReport* report)
    : loop(loop), binder(binder), windows(binder.GetInstance<ui::UiBuilder>()), tap(input),
      timer(binder.GetInstance<race::ITimer>()), levelView(binder.GetInstance<race::ILevelViewProvider>()),
      races(races), report(report) {
  // The statistics count the races from the first start on: made now, they hear of it.
  binder.GetInstance<race::IPlayerStatistic>();
  frameHandler = loop.AddPhaseHandler(engine::FramePhase::Update, [this] { Frame(); });
  windowOpening =
      binder.GetInstance<ui::WindowOpening>()->Connect([this](ui::Window<>* window) { WindowOpening(*window); });
  // Play is tapped as soon as the home window, which follows the first level's preparation, is up.
  readyToStart = binder.GetInstance<levels::LevelReadyToStart>()->Connect([this](const levels::Level&) {
    // Only the first level waits for the home window's play button; later ones are reached through
    // continue.
    if (!playPending) return;
    playPending = false;
    TapAfter<presentation::HomeWindow>(0, "play button");
  });
  started = binder.GetInstance<levels::LevelStarted>()->Connect([this] {
    if (held) WriteHeld(std::nullopt);  // the level ended without an interstitial
    raceStart = this->loop.time().time();
  });
  // Without this binding no interstitial can be heard of, and a held race is written when the next
  // level starts or the driver goes.
  if (binder.HasBinding<ads::InterstitialAdWatched>())
    interstitialWatched = binder.GetInstance<ads::InterstitialAdWatched>()->Connect(
        [this](const ads::AdWatchResult& result, const std::string& placement) {
          // Interstitials shown at other placements say nothing about the held race and are
          // ignored.
          if (held && placement == held->placement) WriteHeld(std::string(ads::NameOf(result)));
        });
  completing = binder.GetInstance<levels::LevelCompleting>()->Connect([this] { RaceEnded(true); });
  failing = binder.GetInstance<levels::LevelFailing>()->Connect([this] { RaceEnded(false); });
}

// A run cut short still reports the race it was telling.
RaceDriver::~RaceDriver() {
  // The handler captures this, so it must be gone before the members are; the loop has to be alive
  // still.
  loop.RemovePhaseHandler(frameHandler);
  if (held) WriteHeld(std::nullopt);
}

void RaceDriver::Frame() {
  const auto& time = loop.time();
  const bool counting = timer->IsCountingTime();
  // The step from not counting to counting marks the ride start. Bot times of the race before are
  // dropped here, not at the race's end, because bots are still timed after a win.
  if (counting && !riding) {
    rideStart = time.time();
    botsTimed.clear();
    firstBotFinish.reset();
  }
  riding = counting;
  const auto level = [this] { return binder.GetInstance<levels::ILevelProvider>()->CurrentLevelNumber(); };
  // Game time is compared, so a race started at 100 s stops the run on the first frame past 700 s.
  if (raceStart && time.time() - *raceStart > kMaxRaceSeconds)
    Stop(fmt::format("The race of level {0} has not ended after {1} seconds", level(), kMaxRaceSeconds));
  // While a race is on, the check above covers it, and a leftover tap must not stop the run.
  if (pending && !raceStart && time.time() - pending->sinceGameSeconds > kMaxRaceSeconds)
    Stop(fmt::format("No {0} to tap on level {1} after {2} seconds", pending->what, level(), kMaxRaceSeconds));
  if (unreported && time.time() - raceEnd > kMaxRaceSeconds)
    Stop(fmt::format("No result window on level {0} after {1} seconds", level(), kMaxRaceSeconds));
  if (held && time.time() - held->sinceGameSeconds > kMaxRaceSeconds)
    Stop(fmt::format("The level after level {0} has not started after {1} seconds", held->race.level, kMaxRaceSeconds));
  if (stuck) return;
  // Bots are watched from the level's start to the race's end, and after a win until continue is
  // tapped; after a loss nobody watches them.
  if (raceStart || watchingBots) WatchBots();
  TapPending();
}

void RaceDriver::Stop(const std::string& why) {
  // Several limits can run out in one frame; only the first is logged.
  if (stuck) return;
  stuck = true;
  engine::Log::Error("{0}; the autopilot stops the game", why);
  loop.Quit();
}

template <class W>
void RaceDriver::TapAfter(double delaySeconds, const char* what) {
  // Replaces any earlier wait. The delay counts in real time but the stuck limit in game time, so
  // both clocks are noted. The button is looked up anew at each try, since the window may not
  // exist yet.
  pending = Pending{loop.time().realtimeSinceStartup() + delaySeconds, loop.time().time(), what,
                    [this] { return ButtonOf<W>(*windows); }, {}};
}

// A finger put down is lifted on the next frame; the window's going ends the wait, and a window
// still open after a tap (it ignored it while fading in) gets another.
void RaceDriver::TapPending() {
  if (tap.IsDown()) {
    tap.Release();
    return;
  }
  if (!pending || loop.time().realtimeSinceStartup() < pending->dueRealSeconds) return;
  engine::ui::Button* button = pending->button();
  if (button == nullptr) {
    // A missing button ends the wait only after a tap; before one, the window has simply not
    // opened yet.
    if (pending->tapped) pending.reset();
    return;
  }
  if (!pending->tapped && pending->beforeTap) pending->beforeTap();
  // One successful press keeps tapped true even if a later one fails, so beforeTap does not run
  // again after it.
  pending->tapped = tap.Press(*button) || pending->tapped;
}

void RaceDriver::RaceEnded(bool playerWon) {
  // With raceStart empty, WatchBots times bots as behind the player. raceEnd must be set before
  // Record, which works out the race's length from it.
  raceStart.reset();
  raceEnd = loop.time().time();
  (playerWon ? won : lost) += 1;
  unreported = Record(playerWon);
  const auto& settings = *binder.GetInstance<levels::LevelBasedConfigs>()->LevelSettings;
  // If the first bot finished at 130 s and the player at 131.5 s, the bot won by 1.50 s.
  if (playerWon && firstBotFinish)
    engine::Log::Info("The best bot on level {0} beat the player by {1:.2f} s", unreported->level,
                      raceEnd - *firstBotFinish);
  if (playerWon) {
    watchingBots = true;
    bestBotGap.reset();
    TapAfter<presentation::LevelCompletedWindow>(settings.LevelCompleteDelay + kReadingSeconds, "continue button");
    // Set after TapAfter, which makes a new wait with an empty beforeTap.
    pending->beforeTap = [this] { TellBots(); };
  } else {
    TapAfter<presentation::LevelFailedWindow>(settings.LevelFailDelay + kReadingSeconds, "continue button");
  }
}

// A window's object is named after its template, which is named after its class.
void RaceDriver::WindowOpening(ui::Window<>& window) {
  // The name is added before Report runs, so the result window is listed with the race it belongs
  // to.
  windowsOpened.push_back(window.DisplayName());
  if (unreported && dynamic_cast<const presentation::LevelEndWindow*>(&window) != nullptr) Report();
}

void RaceDriver::Report() {
  RaceRecord race = std::move(*unreported);
  unreported.reset();
  // Leaves an empty list behind, so the next race collects only the windows opened after this one.
  race.windows = std::exchange(windowsOpened, {});
  fmt::print("{}\n", ConsoleLine(race));
  std::fflush(stdout);
  // A race still held is written first, which keeps the report in race order.
  if (held) WriteHeld(std::nullopt);
  const char* placement = race.won ? levels::ShowAdAfterWinCommand::kPlacement : levels::ShowAdAfterLoseCommand::kPlacement;
  held = Held{std::move(race), placement, loop.time().time()};
}

// The last race is told in full only after its result window's continue and the interstitial
// that may follow, so the game quits then.
void RaceDriver::WriteHeld(std::optional<std::string> interstitial) {
  // Callers must check that held has a value. It is cleared before the write, so the race is
  // written once.
  RaceRecord race = std::move(held->race);
  held.reset();
  race.interstitial = std::move(interstitial);
  if (report != nullptr) {
    try {
      report->Add(race);
    } catch (const std::exception& error) {
      engine::Log::Error("{0}; the report stops here", error.what());
      // A failed write gives up the report, but the races go on.
      report = nullptr;
    }
  }
  // With races at 3, two wins and one loss make 3 and quit the game; a negative number never does.
  if (races >= 0 && won + lost >= races) loop.Quit();
}

void RaceDriver::WatchBots() {
  const race::VorpelquistLevel* view = levelView->Level();
  if (view == nullptr) return;
  for (const race::CharacterController* rider : view->Characters()) {
    if (rider == view->Player() || rider->Outcome() != race::RideOutcome::Finished) continue;
    // Finished riders keep that outcome on later frames, so each is timed once, on the first frame
    // that sees it.
    if (std::find(botsTimed.begin(), botsTimed.end(), rider) != botsTimed.end()) continue;
    botsTimed.push_back(rider);
    const double now = loop.time().time();
    if (raceStart) {
      if (!firstBotFinish) firstBotFinish = now;
      continue;
    }
    // A bot that finishes at 132.25 s after a race that ended at 131.5 s has a gap of 0.75 s, and
    // the smallest gap is kept.
    const double gap = now - raceEnd;
    if (!bestBotGap || gap < *bestBotGap) bestBotGap = gap;
  }
}

void RaceDriver::TellBots() {
  watchingBots = false;
  // The provider is taken to be on the next level by the time continue is tapped, so a current
  // level of 8 means that 7 was won.
  const int level = binder.GetInstance<levels::ILevelProvider>()->CurrentLevelNumber() - 1;
  if (bestBotGap)
    engine::Log::Info("The best bot behind the player on level {0} finished {1:.2f} s after it", level, *bestBotGap);
  else
    engine::Log::Info("No bot behind the player on level {0} finished within {1:.1f} s of it", level,
                      loop.time().time() - raceEnd);
}

// Takes a snapshot at the moment the race ends. The windows are filled in later by Report and the
// interstitial by WriteHeld.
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
  // Bots already over the line are ahead of the player, so two of them make the player third.
  if (playerWon) race.place = botsWonFirst + 1;
  race.simSeconds = loop.time().unscaledTime();
  race.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  race.rssBytes = ResidentBytes();
  return race;
}

}  // namespace vorpelquist
