/*
 * Tests two parts of the game's start. In the first, a Game scene holding a checker is loaded
 * beside Loader, and the journal shows in which frame the scene becomes active and is announced.
 * In the second, no world is needed: signals and actions are fed to an awaiter in a bare context,
 * and a trace records the order in which they take effect.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "flow/flow_signals.h"
#include "flow/game_flow_installer.h"
#include "flow/game_scene_checker.h"
#include "flow/scenes.h"
#include "tests/flow/flow_fixture.h"

namespace flow {
namespace {

using testing_support::FlowTest;
using testing_support::Names;

// --- GameSceneChecker ----------------------------------------------------------------------------

class GameSceneCheckerTest : public FlowTest {
 protected:
  // The signal is a singleton so that the listener added here sits on the same instance that the
  // checker dispatches. Both have to be in place before a test loads Game.
  GameSceneCheckerTest() {
    binder().Bind<GameSceneLoaded>().ToSingleton();
    binder().GetInstance<GameSceneLoaded>()->AddListener([this] { journal.Note("GameSceneLoaded"); });
    RegisterMarkedScene(Scenes::Loader);
    RegisterMarkedScene(Scenes::Game, [this](engine::Scene& scene) {
      world.CreateInScene("GameSceneChecker", scene).AddComponent<GameSceneChecker>();
    });
  }
};

TEST_F(GameSceneCheckerTest, MakesGameActiveWhenItStartsAndAnnouncesTheSceneAFrameLater) {
  LoadNow(Scenes::Loader);
  LoadNow(Scenes::Game);
  EXPECT_EQ(ActiveScene(), Scenes::Loader);  // the additive load leaves the active scene alone
  // Between frames the count is already that of the frame about to run, so this is the frame in
  // which the checker starts.
  const int startFrame = world.time().frameCount();
  Frame();  // the checker starts
  EXPECT_EQ(ActiveScene(), Scenes::Game);
  EXPECT_FALSE(journal.Has("GameSceneLoaded"));
  // Five frames are more than the announcement needs; the journal below would show a second one.
  Frame(5);
  const auto announced = journal.At("GameSceneLoaded");
  EXPECT_EQ(announced.frame, startFrame + 1);
  EXPECT_EQ(announced.activeScene, Scenes::Game);
  EXPECT_EQ(journal.Whats(), (Names{"Loader#1 awake", "Game#1 awake", "GameSceneLoaded"}));
}

// --- GameStartedAwaiter --------------------------------------------------------------------------

// The awaiter as the module "Game.Flow" binds it, in a context of its own. Each step dispatches a
// signal ("GameStarted", "GameIsReloading"), which the trace notes as "<name>", or hands the
// awaiter an action that notes its own name when it runs.
struct AwaiterCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> trace;
  bool startedAtTheEnd;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const AwaiterCase& c, std::ostream* out) { *out << c.name; }
};

class GameStartedAwaiterTest : public ::testing::TestWithParam<AwaiterCase> {
 protected:
  // Applies the module's bindings straight to this context, without a world or the application's
  // start.
  GameStartedAwaiterTest() { module.ContextInstaller()->ExecuteAfterBind(binder(), context.commandBinder()); }

  di::InjectionBinder& binder() { return context.injectionBinder(); }
  // Asks the binder anew and hands the pointer back without storing it, so the fixture does not
  // keep the awaiter alive after an Unbind.
  std::shared_ptr<GameStartedAwaiter> awaiter() { return binder().GetInstance<GameStartedAwaiter>(); }

  // The signal is traced before it is dispatched, so actions that it sets off come after it in the
  // trace. A step that matches neither name counts as an action, so a misspelt signal would
  // quietly become one.
  void Run(const std::string& step) {
    if (step == "GameStarted" || step == "GameIsReloading") trace.push_back("<" + step + ">");
    if (step == "GameStarted")
      binder().GetInstance<GameStarted>()->Dispatch();
    else if (step == "GameIsReloading")
      binder().GetInstance<GameIsReloading>()->Dispatch();
    else
      awaiter()->OnGameStarted([this, step] { trace.push_back(step); });
  }

  di::Context context;
  GameFlowInstaller module;
  std::vector<std::string> trace;
};

TEST_P(GameStartedAwaiterTest, RunsOrKeepsActionsByWhetherTheGameHasStarted) {
  for (const auto& step : GetParam().steps) Run(step);
  EXPECT_EQ(trace, GetParam().trace);
  EXPECT_EQ(awaiter()->gameHasStarted(), GetParam().startedAtTheEnd);
}

// In ReloadingDropsTheKeptOnes "a" is kept, the reload discards it, "b" is kept afresh, and the
// start then runs "b" alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameStartedAwaiterTest,
    ::testing::Values(
        AwaiterCase{"KeptUntilStarted", {"a", "b"}, {}, false},
        AwaiterCase{"KeptOnesRunInOrderOnStarted", {"a", "b", "GameStarted"}, {"<GameStarted>", "a", "b"}, true},
        AwaiterCase{"AfterStartedRunAtOnce", {"GameStarted", "a"}, {"<GameStarted>", "a"}, true},
        AwaiterCase{"KeptOnesRunOnlyOnce",
                    {"a", "GameStarted", "GameStarted", "b"},
                    {"<GameStarted>", "a", "<GameStarted>", "b"},
                    true},
        AwaiterCase{"AfterReloadingKeptAgain",
                    {"GameStarted", "GameIsReloading", "a"},
                    {"<GameStarted>", "<GameIsReloading>"},
                    false},
        AwaiterCase{"ReloadingDropsTheKeptOnes",
                    {"a", "GameIsReloading", "b", "GameStarted"},
                    {"<GameIsReloading>", "<GameStarted>", "b"},
                    true},
        AwaiterCase{"StartedAgainAfterReloading",
                    {"GameStarted", "a", "GameIsReloading", "b", "GameStarted", "c"},
                    {"<GameStarted>", "a", "<GameIsReloading>", "<GameStarted>", "b", "c"},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// An action run on GameStarted may ask for another: the game has started by then, so it runs too.
TEST_F(GameStartedAwaiterTest, ActionAskedForByAKeptActionRunsInTheSameStart) {
  // The awaiter has to count the game as started before it runs the kept actions, and has to stand
  // a call to OnGameStarted while it goes through them. "inner" then runs at once, ahead of
  // "second", which was kept earlier.
  awaiter()->OnGameStarted([this] {
    trace.push_back("outer");
    awaiter()->OnGameStarted([this] { trace.push_back("inner"); });
  });
  Run("second");
  Run("GameStarted");
  EXPECT_EQ(trace, (std::vector<std::string>{"<GameStarted>", "outer", "inner", "second"}));
}

TEST_F(GameStartedAwaiterTest, AGoneAwaiterLeavesTheSignals) {
  // Had the listeners stayed behind, the dispatches below would call into a destroyed awaiter.
  // Those two steps are signals, so Run does not ask the binder for the awaiter that is no longer
  // bound.
  binder().Unbind<GameStartedAwaiter>();  // its only owner
  EXPECT_EQ(binder().GetInstance<GameStarted>()->listenerCount(), 0);
  EXPECT_EQ(binder().GetInstance<GameIsReloading>()->listenerCount(), 0);
  Run("GameStarted");
  Run("GameIsReloading");
}

}  // namespace
}  // namespace flow
