/*
 * Plays each RaceMoment through IRaceSounds and reads what reached the recording backend. A test
 * first puts its own settings record in place and then starts the module, which reads it. Clip
 * names come from that record, so the recorder's list shows which moments were heard, and the
 * number of sound objects shows when they ended.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "sounds/race_sounds.h"
#include "sounds/sounds.h"
#include "tests/sounds/sound_fixture.h"

namespace sounds {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The race's clips in a record of their own, played on a backend that remembers them.
class RaceSoundsTest : public testing_support::SoundTest {
 protected:
  // Takes the record's members without the outer braces. The record is written first because Start
  // puts in a default one when none exists.
  void StartWith(const std::string& clips) {
    WriteRecord("{" + clips + "}");
    Start();
  }
  void StartWithAll() {
    StartWith(R"("whoosh": {"name": "Whoosh", "notes": [{"wave": "noise", "hz": 300, "toHz": 3000, "seconds": 0.4}]},
                 "boost": {"name": "Boost", "notes": [{"wave": "square", "hz": 220, "toHz": 880, "seconds": 0.2}]},
                 "crash": {"name": "Crash", "notes": [{"wave": "noise", "hz": 5000, "seconds": 0.5, "releaseSeconds": 0.5}]},
                 "finish": {"name": "Finish", "notes": [{"wave": "triangle", "hz": 523.25, "seconds": 0.1}]})");
  }
  void Play(RaceMoment moment) { Get<IRaceSounds>()->Play(moment); }

  ::testing_support::RecordingAudioBackend& recorder = device;
};

TEST_F(RaceSoundsTest, EachMomentPlaysItsClipOnceAsAOneShotThatEnds) {
  StartWithAll();
  for (const RaceMoment moment : {RaceMoment::TakeOff, RaceMoment::Boost, RaceMoment::Crash, RaceMoment::Finish})
    Play(moment);
  EXPECT_THAT(recorder.StartedClips(), ElementsAre("Whoosh", "Boost", "Crash", "Finish"));
  for (const auto& voice : recorder.started) EXPECT_EQ(voice.settings, (engine::VoiceSettings{1, 1, false}));
  EXPECT_EQ(SoundObjects(), 4);
  // The longest clip, the crash, lasts 0.5 s, so all four are over by now.
  RunFor(1);
  EXPECT_EQ(SoundObjects(), 0);
  EXPECT_TRUE(recorder.voices().empty());
}

TEST_F(RaceSoundsTest, NothingIsHeardWhileSoundsAreOffOrMuted) {
  StartWithAll();
  Get<ISounds>()->SetSoundsEnabled(false);
  Play(RaceMoment::TakeOff);
  Get<ISounds>()->SetSoundsEnabled(true);
  Get<ISounds>()->Mute();
  Play(RaceMoment::Crash);
  // One check covers both plays: neither may start a voice, not even a silent one.
  EXPECT_THAT(recorder.StartedClips(), IsEmpty());
  Get<ISounds>()->Unmute();
  Play(RaceMoment::Finish);
  EXPECT_THAT(recorder.StartedClips(), ElementsAre("Finish"));
}

TEST_F(RaceSoundsTest, TheTimeScaleBendsTheirPitchAndStretchesThem) {
  StartWithAll();
  world.time().SetTimeScale(0.5f);
  Play(RaceMoment::Boost);
  ASSERT_EQ(recorder.started.size(), 1u);
  EXPECT_FLOAT_EQ(recorder.started[0].settings.pitch, 0.5f);
  RunFor(0.3);  // 0.2 s of clip at half speed lasts 0.4 s
  EXPECT_EQ(SoundObjects(), 1);
  // RunFor cuts to whole frames, 19 and then 12, so 31/64 s or about 0.48 s has passed by the end.
  RunFor(0.2);
  EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(RaceSoundsTest, AMomentTheRecordLeavesOutIsSilent) {
  // The crash is null and the boost is absent; both must count as having no clip.
  StartWith(R"("whoosh": {"name": "Whoosh", "notes": [[440, 0.1]]}, "crash": null)");
  Play(RaceMoment::Crash);
  Play(RaceMoment::Boost);
  Play(RaceMoment::TakeOff);
  EXPECT_THAT(recorder.StartedClips(), ElementsAre("Whoosh"));
}

}  // namespace
}  // namespace sounds
