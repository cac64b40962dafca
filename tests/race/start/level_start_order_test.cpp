#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "race/start/count_down_commands.h"
#include "race/start/level_started_command.h"
#include "tests/race/start/race_start_fixture.h"

namespace race {
namespace {

using testing_support::NoteListEnd;

// The level start as the level flow runs it: the riders placed and the blend to the fly camera
// awaited, then the start lights, then the start graphic, whose end starts the race.
class LevelStartOrderTest : public testing_support::RaceStartTest {
 protected:
  void LevelStarted() { context.injectionBinder().GetInstance<levels::LevelStarted>()->Dispatch(); }
  bool Finished() const {
    const auto& entries = journal->entries;
    return !entries.empty() && entries.back() == "list finished";
  }
  bool AnyRiderReleased() const {
    for (CharacterController* rider : level->Characters())
      if (rider->CanChangeState()) return true;
    return false;
  }
  // Notes `what` the first time `seen` holds, with the time it was seen at.
  void Once(const std::string& what, bool seen) {
    if (!seen || seenAt.count(what)) return;
    seenAt[what] = world.time().unscaledTime();
    journal->entries.push_back(what);
  }

  std::map<std::string, double> seenAt;
};

TEST_F(LevelStartOrderTest, RidersPlacedThenBlendThenLightsThenGraphicThenTheRaceStarts) {
  context.commandBinder()
      .Bind<levels::LevelStarted>()
      .To<LevelStartedCommand>()
      .To<LightCountDownCommand>()
      .To<CountDownCommand>()
      .To<NoteListEnd>()
      .InSequence();
  brain->blends().SetDefault(0.5f);
  const auto timer = context.injectionBinder().GetInstance<ITimer>();
  journal->entries.clear();
  LevelStarted();

  ASSERT_EQ(level->Characters().size(), 3u);
  EXPECT_EQ(cameras->CurrentCameraType(), CameraType::Fly);
  bool blended = false;
  for (int frame = 0; frame < 600 && !Finished(); ++frame) {
    Frame();
    blended = blended || brain->IsBlending();
    Once("blend ended", blended && !brain->IsBlending());
    Once("first lamp lit", lamps.front()->material()->name == "Lit");
    Once("last lamp lit", lamps.back()->material()->name == "Lit");
    Once("graphic shown", startGraphic->transform().localScale().x > 0);
    if (!Finished()) {
      ASSERT_FALSE(timer->IsCountingTime()) << "frame " << frame;
      ASSERT_FALSE(AnyRiderReleased()) << "frame " << frame;
    }
  }

  EXPECT_EQ(journal->entries,
            (std::vector<std::string>{"bot built", "bot built", "blend ended", "first lamp lit", "last lamp lit",
                                      "graphic shown", "timer started", "riders released", "list finished"}));
  // Each wait lasts what it says, give or take the frame it is noticed in.
  constexpr double kFrame = 1.0 / 60;
  EXPECT_NEAR(seenAt["first lamp lit"] - seenAt["blend ended"], 0.3, 2 * kFrame);
  EXPECT_NEAR(seenAt["graphic shown"] - seenAt["blend ended"], 2.4, 3 * kFrame);
}

TEST_F(LevelStartOrderTest, WithNoBlendTheLevelStartStillWaitsTwoFrames) {
  context.commandBinder().Bind<levels::LevelStarted>().To<LevelStartedCommand>().To<NoteListEnd>().InSequence();
  brain->blends().SetDefault(0);
  LevelStarted();
  Frame();
  EXPECT_FALSE(Finished());
  Frame();
  EXPECT_TRUE(Finished());
}

}  // namespace
}  // namespace race
