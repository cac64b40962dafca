/*
 * Dispatches a signal with the race-start commands bound to it, then checks the current camera,
 * what cameras look at and follow, the timer, and the errors logged. The camera tests run a
 * command alone, on a signal type made for it. The others bind commands in sequence to
 * LevelStarted with NoteListEnd as the last, so its journal entry proves that the list went on
 * after a command found something gone. That something is taken away before the dispatch, or
 * between the dispatch and the frames that follow it.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "race/start/camera_commands.h"
#include "race/start/count_down_commands.h"
#include "race/start/level_started_command.h"
#include "tests/race/start/race_start_fixture.h"

namespace race {
namespace {

using testing_support::NoteListEnd;

// A signal of its own for each command run alone.
template <class C>
struct RunOf : di::Signal<> {};

class StartCommandsTest : public testing_support::RaceStartTest {
 protected:
  // Binding and dispatching happen in one call, and the distinct RunOf type keeps one command's
  // run from also running another bound earlier in the same test. Each test here calls this once
  // per command type, because a further call would bind the same pair again.
  template <class C>
  void RunAlone() {
    context.commandBinder().Bind<RunOf<C>>().template To<C>().InSequence();
    context.injectionBinder().GetInstance<RunOf<C>>()->Dispatch();
  }
  // The current camera looks at and follows `target`.
  void AimCurrentAt(engine::Transform* target) { cameras->CurrentCamera()->LookAt(target); }
};

TEST_F(StartCommandsTest, TheStartAndEndCamerasClearTheCameraTheyLeaveAndAimTheNewOne) {
  struct Case {
    const char* name;
    std::function<void()> run;
    CameraType role;
    engine::Transform* target;
  };
  const std::vector<Case> cases = {
      {"start", [this] { RunAlone<SetStartCamera>(); }, CameraType::Start, StartAnchor()},
      {"end", [this] { RunAlone<SetEndCamera>(); }, CameraType::End, FlyAnchor()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cameras->SwitchCameraTo(CameraType::Fly);
    // Gives the fly camera targets first; otherwise the null checks below could pass on a camera
    // that had never been aimed.
    AimCurrentAt(FlyAnchor());
    c.run();
    EXPECT_EQ(cameras->CurrentCameraType(), c.role);
    EXPECT_EQ(LookAt(CameraOf(c.role)), c.target);
    EXPECT_EQ(Follow(CameraOf(c.role)), c.target);
    EXPECT_EQ(LookAt(CameraOf(CameraType::Fly)), nullptr);
    EXPECT_EQ(Follow(CameraOf(CameraType::Fly)), nullptr);
  }
}

// Unlike the two commands above, the level start leaves the old camera aimed. SetStartCamera has
// to run first, since it is what gives the start camera the targets that must survive.
TEST_F(StartCommandsTest, TheLevelStartKeepsTheStartCamerasTargetsForTheBlend) {
  RunAlone<SetStartCamera>();
  RunAlone<LevelStartedCommand>();
  EXPECT_EQ(cameras->CurrentCameraType(), CameraType::Fly);
  EXPECT_EQ(LookAt(CameraOf(CameraType::Fly)), FlyAnchor());
  EXPECT_EQ(Follow(CameraOf(CameraType::Fly)), FlyAnchor());
  EXPECT_EQ(LookAt(CameraOf(CameraType::Start)), StartAnchor());
  EXPECT_EQ(Follow(CameraOf(CameraType::Start)), StartAnchor());
}

TEST_F(StartCommandsTest, WithNoLevelEachCommandLogsOneErrorAndTheListGoesOn) {
  engine::ScopedLogCapture log;
  levelViewProvider->level.Reset();
  context.commandBinder()
      .Bind<levels::LevelStarted>()
      .To<SetStartCamera>()
      .To<LevelStartedCommand>()
      .To<LightCountDownCommand>()
      .To<CountDownCommand>()
      .To<SetEndCamera>()
      .To<NoteListEnd>()
      .InSequence();
  context.injectionBinder().GetInstance<levels::LevelStarted>()->Dispatch();

  EXPECT_EQ(journal->entries.back(), "list finished");
  // Compares the whole list of errors, so the texts must come in binding order and a second error
  // from one command fails the test.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "SetStartCamera finds no level in the scene and finishes without acting",
                "LevelStartedCommand finds no level in the scene and finishes without acting",
                "LightCountDownCommand finds no level in the scene and finishes without acting",
                "CountDownCommand finds no level in the scene and finishes without acting",
                "SetEndCamera finds no level in the scene and finishes without acting",
            }));
  EXPECT_EQ(cameras->CurrentCameraType(), CameraType::Start);  // nothing was switched
  // With no level from the outset the clock stays stopped; a level lost later, during the count
  // down, still gets its clock.
  EXPECT_FALSE(context.injectionBinder().GetInstance<ITimer>()->IsCountingTime());
}

TEST_F(StartCommandsTest, ALevelWithoutLightsSkipsThemWithOneError) {
  engine::ScopedLogCapture log;
  // Only the lights go; the level itself is still there, which gives a different error from the
  // one for no level.
  level->trafficLightsCountDown.Reset();
  context.commandBinder().Bind<levels::LevelStarted>().To<LightCountDownCommand>().To<NoteListEnd>().InSequence();
  context.injectionBinder().GetInstance<levels::LevelStarted>()->Dispatch();
  EXPECT_EQ(journal->entries.back(), "list finished");
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "LightCountDownCommand finds no traffic lights in the level and finishes without them"});
}

TEST_F(StartCommandsTest, ALevelGoneDuringTheGraphicStartsTheClockAndFinishesWithOneError) {
  engine::ScopedLogCapture log;
  context.commandBinder().Bind<levels::LevelStarted>().To<CountDownCommand>().To<NoteListEnd>().InSequence();
  context.injectionBinder().GetInstance<levels::LevelStarted>()->Dispatch();
  // The command has already begun with a level present, so it meets the loss only when its wait
  // ends within the frames below.
  world.Destroy(level->gameObject());
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(journal->entries.back(), "list finished");
  EXPECT_TRUE(context.injectionBinder().GetInstance<ITimer>()->IsCountingTime());
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"CountDownCommand finds no level in the scene and finishes without acting"});
}

}  // namespace
}  // namespace race
