/*
 * Tests the commands that load, unload and wait between scenes by placing each in a sequence in
 * front of one that notes "next". When "next" appears tells when the tested command let the
 * sequence go on. The tests dispatch Go, run frames on the manual clock and compare the journal's
 * order, frames and times. Load durations are set after the setup's own loads where those should
 * take no extra time.
 */
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "flow/flow_signals.h"
#include "flow/scene_commands.h"
#include "flow/scenes.h"
#include "flow/splash_commands.h"
#include "tests/flow/flow_fixture.h"

namespace flow {
namespace {

using testing_support::FlowTest;
using testing_support::Journal;
using testing_support::Names;

using testing_support::Go;
using testing_support::NextCommand;

class SceneCommandTest : public FlowTest {
 protected:
  SceneCommandTest() {
    // Plain marked scenes without a GameSceneChecker, so Game becoming active in these tests is
    // the commands' doing.
    for (const char* name : {Scenes::Loader, Scenes::Splash, Scenes::Menu, Scenes::Game}) RegisterMarkedScene(name);
  }

  // Binds Go to the tested command followed by NextCommand, which runs once the tested one has
  // finished. The inner "template" is required because the type that To<Tested>() returns depends
  // on the parameter.
  template <class Tested>
  void BindGoTo() {
    commands().Bind<Go>().To<Tested>().template To<NextCommand>().InSequence();
  }
  bool NextRan() const { return journal.Has("next"); }
};

// --- SwitchToGameCommand -------------------------------------------------------------------------

TEST_F(SceneCommandTest, SwitchWithOnlyTheLoaderLoadsGameBesideItAndGoesOnOnceGameIsActive) {
  LoadNow(Scenes::Loader);
  BindGoTo<SwitchToGameCommand>();
  Dispatch<Go>();
  EXPECT_FALSE(NextRan());
  ASSERT_TRUE(FramesUntil([&] { return IsLoaded(Scenes::Game); }));
  // Game is loaded but the switch looks at the load at intervals of 0.1 s, so this frame falls
  // between two looks.
  EXPECT_FALSE(NextRan()) << "the sequence went on before the switch noticed the load";
  ASSERT_TRUE(FramesUntil([&] { return NextRan(); }));
  EXPECT_EQ(journal.Whats(), (Names{"Loader#1 awake", "Game#1 awake", "next"}));
  EXPECT_EQ(journal.At("next").activeScene, Scenes::Game);
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
}

TEST_F(SceneCommandTest, SwitchWithGameLoadedUnloadsItAndLoadsItAgainOnlyOnceItIsGone) {
  LoadNow(Scenes::Loader);
  LoadNow(Scenes::Splash);
  LoadNow(Scenes::Game);
  // Drops the setup's marks but not the build counts, which is why the reloaded scene is noted as
  // "Game#2".
  journal.Clear();
  world.scenes().SetLoadDuration(0.2);
  BindGoTo<SwitchToGameCommand>();
  Dispatch<Go>();
  ASSERT_TRUE(FramesUntil([&] { return NextRan(); }));
  EXPECT_EQ(journal.Whats(), (Names{"Game#1 destroyed", "Game#2 awake", "next"}));
  const auto gone = journal.At("Game#1 destroyed");
  const auto back = journal.At("Game#2 awake");
  EXPECT_LT(gone.frame, back.frame);
  // The old scene is noted as destroyed when its unload ends. A load of 0.2 s started after that
  // cannot finish sooner than 0.2 s later; one started alongside the unload would.
  EXPECT_GE(back.time - gone.time, 0.2 - 1e-6) << "the new load began before the unload had finished";
  EXPECT_EQ(journal.At("next").activeScene, Scenes::Game);
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Splash, Scenes::Game}));
}

TEST_F(SceneCommandTest, SwitchUnloadsTheOtherScenesOneAfterAnotherInSceneOrder) {
  for (const char* name : {Scenes::Loader, Scenes::Menu, Scenes::Splash, Scenes::Game}) LoadNow(name);
  journal.Clear();
  world.scenes().SetLoadDuration(0.2);
  BindGoTo<SwitchToGameCommand>();
  Dispatch<Go>();
  ASSERT_TRUE(FramesUntil([&] { return NextRan(); }));
  // Menu and the old Game go, while Loader and Splash are left alone. The strict frame comparisons
  // below rule out two of these steps sharing a frame.
  EXPECT_EQ(journal.Whats(), (Names{"Menu#1 destroyed", "Game#1 destroyed", "Game#2 awake", "next"}));
  EXPECT_LT(journal.At("Menu#1 destroyed").frame, journal.At("Game#1 destroyed").frame);
  EXPECT_LT(journal.At("Game#1 destroyed").frame, journal.At("Game#2 awake").frame);
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Splash, Scenes::Game}));
}

// The switch checks the load at once and then after every 0.1 s of game time, so the sequence goes
// on at the first check after the load has finished.
struct LoadTiming {
  // With checks at 0, 0.1, 0.2 s and so on, a load of 0.35 s is missed at 0.3 and noticed at 0.4.
  double loadSeconds;
  double noticedAfter;
  friend void PrintTo(const LoadTiming& c, std::ostream* out) {
    *out << "load of " << c.loadSeconds << " s, noticed after " << c.noticedAfter << " s";
  }
};

class SwitchTimingTest : public SceneCommandTest, public ::testing::WithParamInterface<LoadTiming> {};

TEST_P(SwitchTimingTest, LoadIsNoticedAtTheFirstCheckAfterItHasFinished) {
  LoadNow(Scenes::Loader);
  world.scenes().SetLoadDuration(GetParam().loadSeconds);
  BindGoTo<SwitchToGameCommand>();
  // Taken right before the dispatch, since the checks are counted from there.
  const double started = world.time().timeAsDouble();
  Dispatch<Go>();
  ASSERT_TRUE(FramesUntil([&] { return NextRan(); }));
  EXPECT_GE(journal.At("Game#1 awake").time - started, GetParam().loadSeconds - 1e-6);
  // Within the frame of that check: well clear of the load's own end and of the check after.
  EXPECT_NEAR(journal.At("next").time - started, GetParam().noticedAfter, 0.5 / 60);
}

// Even a load of no duration is noticed after 0.1 s, because it is not yet done at the check made
// at once.
INSTANTIATE_TEST_SUITE_P(Loads, SwitchTimingTest,
                         ::testing::Values(LoadTiming{0.0, 0.1}, LoadTiming{0.05, 0.1}, LoadTiming{0.35, 0.4},
                                           LoadTiming{0.62, 0.7}));

// --- StartGameSceneLoadingCommand ----------------------------------------------------------------

TEST_F(SceneCommandTest, StartGameSceneLoadingFinishesAtOnceAndTheLoadGoesOnAlone) {
  LoadNow(Scenes::Loader);
  world.scenes().SetLoadDuration(0.2);
  BindGoTo<StartGameSceneLoadingCommand>();
  Dispatch<Go>();
  // No frame has run since the dispatch, so "next" came within the Dispatch call itself, while
  // Loader was still active.
  EXPECT_EQ(journal.Whats(), (Names{"Loader#1 awake", "next"}));
  EXPECT_EQ(journal.At("next").activeScene, Scenes::Loader);
  // The sequence is over by now, so the load has to finish and make Game active without a command
  // waiting for it.
  ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == Scenes::Game; }));
  EXPECT_EQ(journal.Whats(), (Names{"Loader#1 awake", "next", "Game#1 awake"}));
  EXPECT_EQ(LoadedScenes(), (Names{Scenes::Loader, Scenes::Game}));
}

// --- UnloadGameSceneCommand ----------------------------------------------------------------------

TEST_F(SceneCommandTest, UnloadGameSceneFinishesOnceGameIsGone) {
  LoadNow(Scenes::Loader);
  LoadNow(Scenes::Game);
  world.scenes().SetLoadDuration(0.2);
  BindGoTo<UnloadGameSceneCommand>();
  const double started = world.time().timeAsDouble();
  Dispatch<Go>();
  // One frame is far less than the 0.2 s the unload takes, so the sequence must still be held.
  Frame();
  EXPECT_FALSE(NextRan());
  ASSERT_TRUE(FramesUntil([&] { return NextRan(); }));
  EXPECT_EQ(journal.Whats(), (Names{"Loader#1 awake", "Game#1 awake", "Game#1 destroyed", "next"}));
  EXPECT_GE(journal.At("next").time - started, 0.2 - 1e-6);
  EXPECT_EQ(LoadedScenes(), Names{Scenes::Loader});
}

// --- WaitFrameCommand ----------------------------------------------------------------------------

// Runs `work` in its next Update, once: a way to act inside a frame.
class FrameHook : public engine::Component {
 public:
  void Update() override {
    // The work is taken out before it is run, so it runs once, and work that sets a new one leaves
    // that for the next Update.
    if (auto run = std::exchange(work, nullptr)) run();
  }
  std::function<void()> work;
};

TEST_F(SceneCommandTest, WaitFrameFinishesInTheNextFrame) {
  BindGoTo<WaitFrameCommand>();
  const int nextFrame = world.time().frameCount();  // between frames: the one about to run
  Dispatch<Go>();
  // Dispatching outside a frame must not finish the wait at once; the coming frame has to do it.
  EXPECT_FALSE(NextRan());
  Frame();
  ASSERT_TRUE(NextRan());
  EXPECT_EQ(journal.At("next").frame, nextFrame);
}

TEST_F(SceneCommandTest, WaitFrameAskedForInsideAFrameFinishesInTheFollowingOne) {
  BindGoTo<WaitFrameCommand>();
  auto& hook = world.CreateInScene("Hook", world.persistentScene()).AddComponent<FrameHook>();
  int askedIn = -1;
  // Dispatches from within an Update. If that is frame 7, the wait must not end in the rest of
  // frame 7 but in frame 8.
  hook.work = [&] {
    askedIn = world.time().frameCount();
    Dispatch<Go>();
  };
  Frame();
  EXPECT_FALSE(NextRan());
  Frame();
  ASSERT_TRUE(NextRan());
  EXPECT_EQ(journal.At("next").frame, askedIn + 1);
}

// --- SignalWrapper -------------------------------------------------------------------------------

TEST_F(SceneCommandTest, SignalWrapperDispatchesItsSignalAtItsPlaceInTheSequence) {
  // Singletons, so that the listeners below are on the same signals the wrappers dispatch.
  binder().Bind<GameStarted>().ToSingleton();
  binder().Bind<GameIsReloading>().ToSingleton();
  binder().GetInstance<GameStarted>()->AddListener([this] { journal.Note("GameStarted"); });
  binder().GetInstance<GameIsReloading>()->AddListener([this] { journal.Note("GameIsReloading"); });
  commands()
      .Bind<Go>()
      .To<SignalWrapper<GameIsReloading>>()
      .To<NextCommand>()
      .To<SignalWrapper<GameStarted>>()
      .InSequence();
  Dispatch<Go>();
  // "next" between the two signals shows that the wrappers keep their places. No frame is run, so
  // the whole sequence completes inside Dispatch.
  EXPECT_EQ(journal.Whats(), (Names{"GameIsReloading", "next", "GameStarted"}));
}

}  // namespace
}  // namespace flow
