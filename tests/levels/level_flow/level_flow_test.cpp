#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/finger_source.h"
#include "engine/log/capture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "levels/character_manager.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "levels/prefab_level_parent.h"
#include "presentation/home_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"
#include "ui/ui_builder.h"

namespace levels {
namespace {

using ::testing::ElementsAre;

// One signal as the test saw it: its name, the level it carried (0 for none) and when.
struct Seen {
  std::string signal;
  int level;
  int frame;
  double seconds;  // the clock's time
  bool operator==(const Seen&) const = default;
};

// The real game, its level signals noted as they are dispatched. The data folder outlives each
// boot, so a second boot is a restart.
class LevelFlowTest : public ::testing::Test {
 protected:
  bool Boot(const std::filesystem::path& resources = testing_support::GameBoot::ShippedResources()) {
    seen.clear();
    game.reset();
    game.emplace(data.Path(), resources);
    game->afterBinding = [this](di::InjectionBinder& binder) {
      Listen<PrepareLevel>(binder, "PrepareLevel");
      Listen<LevelReadyToStart>(binder, "LevelReadyToStart");
      Listen<LevelStarted>(binder, "LevelStarted");
      Listen<LevelEnded>(binder, "LevelEnded");
    };
    game->Start();
    return game->TickUntilGameSceneLoaded();
  }

  template <class S>
  void Listen(di::InjectionBinder& binder, const char* name) {
    binder.GetInstance<S>()->AddListener([this, name](const auto&... level) {
      int number = 0;
      ((number = level.LevelNumber()), ...);
      seen.push_back({name, number, game->world.loop().time().frameCount(), game->clock.Now()});
    });
  }
  template <class S>
  void Dispatch() {
    game->binder().GetInstance<S>()->Dispatch();
  }
  bool TickUntilSeen(const std::string& signal, int limit = 600) {
    const auto count = [&] { return std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.signal == signal; }); };
    const auto before = count();
    return game->TickUntil([&] { return count() > before; }, limit);
  }
  const Seen& Last(const std::string& signal) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->signal == signal) return *it;
    throw std::logic_error(signal + " was not seen");
  }
  ILevelProvider& levels() const { return *game->binder().GetInstance<ILevelProvider>(); }
  // The roster's size at each LevelStarted of a run that wins twice and loses once after the first
  // level is ready: the results closed by their signals, or by tapping play and then continue on
  // the windows. Each result starts exactly one race.
  std::vector<int> RidersAtEachStart(bool throughWindows) {
    std::vector<int> riders;
    if (!Boot() || !TickUntilSeen("LevelReadyToStart")) {
      ADD_FAILURE() << "the first level was never ready";
      return riders;
    }
    const auto roster = game->binder().GetInstance<ICharacterManager>();
    const auto watch =
        game->binder().GetInstance<LevelStarted>()->Connect([&] { riders.push_back(roster->CharacterAmount()); });
    if (throughWindows) {
      EXPECT_TRUE(TapWhenOpen<presentation::HomeWindow>());
    }
    for (const bool win : {true, true, false}) {
      seen.clear();
      win ? Dispatch<LevelCompleting>() : Dispatch<LevelFailing>();
      if (!throughWindows) {
        win ? Dispatch<LevelCompleted>() : Dispatch<LevelFailed>();
      } else if (win) {
        EXPECT_TRUE(TapWhenOpen<presentation::LevelCompletedWindow>());
      } else {
        EXPECT_TRUE(TapWhenOpen<presentation::LevelFailedWindow>());
      }
      EXPECT_TRUE(TickUntilSeen("LevelStarted"));
      game->Tick(30);
      EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.signal == "LevelStarted"; }), 1);
    }
    return riders;
  }
  // Waits for a window of class W and taps its button: down at the button's centre, up a frame
  // later. Whether the window was there to tap.
  template <class W>
  bool TapWhenOpen() {
    auto windows = game->binder().GetInstance<ui::UiBuilder>();
    engine::ui::Button* button = nullptr;
    const bool open = game->TickUntil([&] {
      for (const auto& window : windows->CurrentWindows())
        if (auto* typed = dynamic_cast<W*>(window.Get()))
          button = typed->gameObject().template GetComponentInChildren<engine::ui::Button>();
      return button != nullptr;
    });
    if (!open) return false;
    game->Tick(30);  // its fade-in
    engine::FingerSource finger(game->touchInput);
    finger.Press(1, button->gameObject().template GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    game->Tick();
    finger.Release(1);
    game->Tick();
    return true;
  }

  engine::testing::TempFolder data;
  engine::ScopedLogCapture log;
  std::optional<testing_support::GameBoot> game;
  std::vector<Seen> seen;
};

std::vector<std::string> Signals(const std::vector<Seen>& seen) {
  std::vector<std::string> names;
  for (const auto& s : seen) names.push_back(s.signal + (s.level ? " " + std::to_string(s.level) : ""));
  return names;
}

TEST_F(LevelFlowTest, TheGameSceneLoadsTheCurrentLevelAndAnnouncesItAfterTheLoadingDelay) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  const Seen prepared = Last("PrepareLevel");
  const Seen ready = Last("LevelReadyToStart");
  EXPECT_GE(ready.seconds - prepared.seconds, 0.5 - 1e-9);  // the shipped loading delay
  EXPECT_LE(ready.seconds - prepared.seconds, 0.5 + 1.0 / 30);
  EXPECT_TRUE(log->Contains("<color=green>Loading level 1 with id: t1, area: Area_1 </color>"));
  const auto* parent = game->world.FindObjectOfType<PrefabLevelParent>();
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(parent->Area(), nullptr);
  EXPECT_EQ(parent->Area()->gameObject().name(), "Area_1");
  const auto& roster = game->binder().GetInstance<ICharacterManager>()->Characters();
  ASSERT_EQ(roster.size(), 1u);  // the first tutorial is a ride alone
  EXPECT_EQ(roster[0]->Name(), "YOU");
  game->Tick(120);  // nothing more until the player taps play
  EXPECT_THAT(Signals(seen), ElementsAre("PrepareLevel 1", "LevelReadyToStart 1"));
}

TEST_F(LevelFlowTest, ALoadingDelayOfZeroStillWaitsAFrame) {
  engine::testing::TempFolder resources;
  std::filesystem::copy(testing_support::GameBoot::ShippedResources(), resources.Path(),
                        std::filesystem::copy_options::recursive);
  resources.Write("Configs/levels_settings.txt",
                  R"({"LevelLoadingDelay": 0, "LevelEndDelay": 0, "LevelFailDelay": 0, "LevelCompleteDelay": 0})");
  ASSERT_TRUE(Boot(resources.Path()));
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  EXPECT_EQ(Last("LevelReadyToStart").frame, Last("PrepareLevel").frame + 1);
}

TEST_F(LevelFlowTest, AWinMovesOnAndTheNextRaceStartsAsSoonAsItsLevelIsReady) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  seen.clear();
  Dispatch<LevelCompleting>();
  EXPECT_EQ(levels().CurrentLevelNumber(), 2);
  EXPECT_THAT(Signals(seen), ElementsAre("LevelEnded"));
  Dispatch<LevelCompleted>();  // the completed-level window begins to close
  ASSERT_TRUE(TickUntilSeen("LevelStarted"));
  EXPECT_THAT(Signals(seen), ElementsAre("LevelEnded", "PrepareLevel 2", "LevelReadyToStart 2", "LevelStarted"));
  EXPECT_EQ(Last("LevelStarted").frame, Last("LevelReadyToStart").frame + 1);  // once its roster is built
  EXPECT_TRUE(log->Contains("<color=green>Loading level 2 with id: t2, area: Area_2 </color>"));
}

// The level after the tutorials races four riders: the race that follows a win or a loss is
// started with that level's own roster, not the one of the race before.
TEST_F(LevelFlowTest, TheRaceAfterAResultStartsWithItsOwnLevelsRoster) {
  EXPECT_THAT(RidersAtEachStart(false), ElementsAre(1, 4, 4));  // levels 2, 3, and 3 again
}

// The same through the game's windows, tapped as a person taps them: play on the home window,
// then continue on each result window once it is up.
TEST_F(LevelFlowTest, EveryRaceStartedFromAWindowHasItsOwnLevelsRoster) {
  EXPECT_THAT(RidersAtEachStart(true), ElementsAre(1, 1, 4, 4));  // levels 1, 2, 3, and 3 again
}

TEST_F(LevelFlowTest, ALossEndsTheRaceAtOnceAndTheSameLevelIsRacedAgain) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  seen.clear();
  Dispatch<LevelFailing>();
  EXPECT_THAT(Signals(seen), ElementsAre("LevelEnded"));
  Dispatch<LevelFailed>();
  ASSERT_TRUE(TickUntilSeen("LevelStarted"));
  EXPECT_THAT(Signals(seen), ElementsAre("LevelEnded", "PrepareLevel 1", "LevelReadyToStart 1", "LevelStarted"));
  EXPECT_EQ(levels().CurrentLevelNumber(), 1);
}

TEST_F(LevelFlowTest, TheRaceClocksTimeTheRideAndCountTheRacesOfTheRun) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  const auto statistic = game->binder().GetInstance<race::IPlayerStatistic>();
  const auto timer = game->binder().GetInstance<race::ITimer>();
  EXPECT_EQ(statistic, game->binder().GetInstance<race::IPlayerStatistic>());
  EXPECT_EQ(timer, game->binder().GetInstance<race::ITimer>());
  EXPECT_EQ(statistic->Attempt(), 0);
  EXPECT_TRUE(statistic->IsFirstLevelInSession());
  timer->Init();
  game->Tick(150);  // 2.5 s of game time at 60 frames a second
  EXPECT_EQ(timer->Seconds(), 2);
  Dispatch<LevelFailing>();
  EXPECT_FALSE(timer->IsCountingTime());
  EXPECT_FALSE(statistic->IsFirstLevelInSession());
  Dispatch<LevelFailed>();
  ASSERT_TRUE(TickUntilSeen("LevelStarted"));
  EXPECT_EQ(statistic->Attempt(), 1);
  EXPECT_EQ(timer->Seconds(), 2);
}

TEST_F(LevelFlowTest, ARestartRacesTheCurrentLevelAFrameAfterItIsReady) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  seen.clear();
  levels().MoveTo(3);
  Dispatch<LevelRestarting>();
  ASSERT_TRUE(TickUntilSeen("LevelStarted"));
  EXPECT_THAT(Signals(seen), ElementsAre("LevelEnded", "PrepareLevel 3", "LevelReadyToStart 3", "LevelStarted"));
  EXPECT_EQ(Last("LevelStarted").frame, Last("LevelReadyToStart").frame + 1);
  EXPECT_EQ(game->binder().GetInstance<ICharacterManager>()->Characters().size(), 4u);  // level 3 is m1
}

TEST_F(LevelFlowTest, TheLevelReachedSurvivesARestartOfTheGame) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(TickUntilSeen("LevelReadyToStart"));
  Dispatch<LevelCompleting>();
  // The save is encoded on a pool thread; the frames only bound the wait.
  ASSERT_TRUE(game->TickUntil([this] { return std::filesystem::exists(data / "save.dat"); }, 1'000'000));
  ASSERT_TRUE(Boot());
  EXPECT_EQ(levels().CurrentLevelNumber(), 2);
  EXPECT_THAT(Signals(seen), ElementsAre("PrepareLevel 2"));
}

}  // namespace
}  // namespace levels
