/*
 * Drives the player's view on a built rider and checks three things it adds: steering drags turned
 * into lean, wind lines while airborne, and race sounds at key moments. The first tests use a
 * rider with wind lines attached; the sound tests replay one table of calls on a player's view and
 * on a bot's, with a recorder bound as the race sounds. Lean is read after the drag's frames have
 * run, so the expected values include the decay.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "sounds/race_sounds.h"
#include "tests/presentation/views_fixture.h"

namespace presentation {
namespace {

class PlayerViewTest : public testing_support::ViewsTest {
 protected:
  PlayerViewTest() : view(MakeRider<PlayerView>()) {
    windlines = &Child("Windlines").AddComponent<engine::ParticleEffect>();
    // Kept from playing by itself, so that isPlaying() tells what the view did and not what the
    // effect's own start did.
    windlines->SetPlayOnStart(false);
    view.windlines = windlines;
    Frame();
  }

  PlayerView& view;
  engine::ParticleEffect* windlines = nullptr;
};

TEST_F(PlayerViewTest, FromTheLevelStartOnTheSteeringDragsLeanTheRiderByTheirScaledDelta) {
  Drag(35);
  EXPECT_EQ(view.BendTarget(), 0);  // not before the level starts
  LevelStarted();
  Drag(35);
  EXPECT_NEAR(view.BendTarget(), 0.5f - 2 * kFrameSeconds, 1e-4);  // 35 / 70, less the decay of two frames
}

TEST_F(PlayerViewTest, ALaterLevelStartListensAfreshRatherThanTwice) {
  LevelStarted();
  LevelStarted();
  Drag(-14);
  // -14 / 70 is -0.2, and two frames of decay bring it 2/60 back towards zero, to about -0.167. A
  // drag heard twice would lean about twice as far and fail here.
  EXPECT_NEAR(view.BendTarget(), -0.2f + 2 * kFrameSeconds, 1e-4);
}

TEST_F(PlayerViewTest, WindLinesBlowFromTakeOffToTheLandingOrTheDeath) {
  EXPECT_FALSE(windlines->isPlaying());
  view.StartAirMovement(false);
  EXPECT_TRUE(windlines->isPlaying());
  view.StartGroundMovement();
  EXPECT_FALSE(windlines->isPlaying());
  EXPECT_EQ(dustMade, 1);  // the base's landing too
  view.StartAirMovement(true);
  EXPECT_TRUE(windlines->isPlaying());
  EXPECT_TRUE(figure->GetBool("isAirTrick"));
  view.SetDeathState();
  EXPECT_FALSE(windlines->isPlaying());
  EXPECT_TRUE(bike->GetBool("isDead"));
}

TEST_F(PlayerViewTest, AGoneViewNoLongerListensToTheDrags) {
  LevelStarted();
  world.DestroyImmediate(*root);
  // The fixture's destructor destroys root when it is set, so the pointer is cleared to keep it
  // from destroying the rider again.
  root = nullptr;
  Drag(35);  // would reach the gone view
  SUCCEED();
}

class RecordedRaceSounds : public sounds::IRaceSounds {
 public:
  void Play(sounds::RaceMoment moment) override { heard.push_back(moment); }
  std::vector<sounds::RaceMoment> heard;
};

struct HeardCase {
  std::string name;
  // Takes the interface, so the same call can be made on a PlayerView and on a BotView.
  std::function<void(race::ICharacterView&)> act;
  std::vector<sounds::RaceMoment> heard;
};

const HeardCase kHeardCases[] = {
    {"ATakeOffWhooshes", [](race::ICharacterView& view) { view.StartAirMovement(false); }, {sounds::RaceMoment::TakeOff}},
    {"ATrickTakeOffWhooshes", [](race::ICharacterView& view) { view.StartAirMovement(true); }, {sounds::RaceMoment::TakeOff}},
    {"AForwardBoostIsHeard", [](race::ICharacterView& view) { view.ActivateTrail(); }, {sounds::RaceMoment::Boost}},
    {"AFansPushIsHeardAsABoost", [](race::ICharacterView& view) { view.StartSidePush(); }, {sounds::RaceMoment::Boost}},
    {"TheDeathCrashes", [](race::ICharacterView& view) { view.SetDeathState(); }, {sounds::RaceMoment::Crash}},
    {"TheWinPlaysTheJingle", [](race::ICharacterView& view) { view.SetWinState(true); }, {sounds::RaceMoment::Finish}},
    {"TheEndOfTheWinsRideIsSilent", [](race::ICharacterView& view) { view.SetWinState(false); }, {}},
    {"ALandingIsSilent", [](race::ICharacterView& view) { view.StartGroundMovement(); }, {}},
    {"ALeanIsSilent", [](race::ICharacterView& view) { view.BendCharacter(20); }, {}},
};

void PrintTo(const HeardCase& heardCase, std::ostream* out) { *out << heardCase.name; }

// The player's rider, heard through the sound module's race sounds (a recording here).
class PlayerViewSoundsTest : public testing_support::ViewsTest, public ::testing::WithParamInterface<HeardCase> {
 protected:
  // Bound before the test body makes the rider, so the view finds the recorder when it is created.
  PlayerViewSoundsTest() { context.injectionBinder().Bind<sounds::IRaceSounds>().ToValue(recorded); }

  RecordedRaceSounds recorded;
};

TEST_P(PlayerViewSoundsTest, ThePlayersMomentsAreHeard) {
  GetParam().act(MakeRider<PlayerView>());
  // Compares the whole list, so a moment played twice or an extra one fails as well as a missing
  // one.
  EXPECT_EQ(recorded.heard, GetParam().heard);
}

TEST_P(PlayerViewSoundsTest, ABotsMomentsAreNot) {
  GetParam().act(MakeRider<BotView>());
  // The recorder is bound here too, so the silence comes from the bot's view and not from a lack
  // of race sounds.
  EXPECT_TRUE(recorded.heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, PlayerViewSoundsTest, ::testing::ValuesIn(kHeardCases),
                         [](const ::testing::TestParamInfo<HeardCase>& info) { return info.param.name; });

}  // namespace
}  // namespace presentation
