/*
 * Covers ISounds together with the mixer, the preferences and the sound objects under the view. A
 * setting becomes stored text and a volume in decibels, and a played clip becomes an object that
 * lives for a set time. The player's choice and a mute are kept apart: a volume leaves -80 dB only
 * when both allow it. SoundsTest starts the module in SetUp, while StoredSettingsTest leaves that
 * to each test, because what lies in the preferences, the record and the scene has to be arranged
 * first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/log/capture.h"
#include "sounds/sounds.h"
#include "tests/sounds/sound_fixture.h"

namespace sounds {
namespace {

using testing_support::Clip;

class SoundsTest : public testing_support::SoundTest {
 protected:
  void SetUp() override { Start(); }
  // The reference outlives the shared_ptr it comes from, so it relies on the context keeping the
  // same object.
  ISounds& sounds() { return *Get<ISounds>(); }
};

TEST_F(SoundsTest, AFirstLaunchStoresEverySettingOnAndTheMixerIsAtFullVolume) {
  EXPECT_EQ(Stored("local:music"), "True");
  EXPECT_EQ(Stored("local:sound"), "True");
  EXPECT_EQ(Stored("local:vibrations"), "True");
  EXPECT_EQ(VolumeDb("music"), 0);
  EXPECT_EQ(VolumeDb("sound"), 0);
  EXPECT_TRUE(sounds().MusicEnabled());
  EXPECT_TRUE(sounds().SoundsEnabled());
}

TEST_F(SoundsTest, EachSettingDrivesItsOwnVolumeAndIsStored) {
  // Pointers to members let one loop run the same checks on both settings.
  struct Case {
    const char* parameter;
    const char* key;
    void (ISounds::*set)(bool);
    bool (ISounds::*get)() const;
  };
  for (const Case c : {Case{"music", "local:music", &ISounds::SetMusicEnabled, &ISounds::MusicEnabled},
                       Case{"sound", "local:sound", &ISounds::SetSoundsEnabled, &ISounds::SoundsEnabled}}) {
    SCOPED_TRACE(c.parameter);
    // Compared as a std::string, since == on two const char* would compare addresses.
    const char* other = std::string(c.parameter) == "music" ? "sound" : "music";
    (sounds().*c.set)(false);
    EXPECT_EQ(VolumeDb(c.parameter), -80);
    // The other group must stay at full volume, which would fail if both settings drove one
    // parameter.
    EXPECT_EQ(VolumeDb(other), 0);
    EXPECT_EQ(Stored(c.key), "False");
    EXPECT_FALSE((sounds().*c.get)());
    (sounds().*c.set)(true);
    EXPECT_EQ(VolumeDb(c.parameter), 0);
    EXPECT_EQ(Stored(c.key), "True");
  }
}

TEST_F(SoundsTest, TheThemePlaysLoopingOnTheMusicGroupEachTimeTheGameSceneLoads) {
  auto& source = view->source();
  EXPECT_FALSE(source.isPlaying());
  Get<flow::GameSceneLoaded>()->Dispatch();
  ASSERT_TRUE(source.clip());
  EXPECT_EQ(source.clip()->name(), "Theme");
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop());
  EXPECT_EQ(source.outputGroup(), view->mixer().FindGroup("Music"));
  RunFor(5);  // longer than the 2 s theme
  EXPECT_TRUE(source.isPlaying());
  // The theme loops and would still be playing, so without this stop the second dispatch would
  // prove nothing.
  source.Stop();
  Get<flow::GameSceneLoaded>()->Dispatch();
  EXPECT_TRUE(source.isPlaying());
}

// A sound lasts its duration from the call, the whole clip when the duration is negative or
// longer, and its object goes then: a delay eats into it, as the time counts from the call.
TEST_F(SoundsTest, ASoundObjectIsRemovedWhenItsDurationIsUp) {
  struct Case {
    float duration;
    float delay;
    double lastsSeconds;
  };
  // The clip lasts 2 s, so durations of -1 and 3 both give 2 s. With a duration of 0.5 and a delay
  // of 0.25 the object still goes at 0.5 s, leaving 0.25 s to be heard.
  for (const Case c : {Case{0.5f, 0, 0.5}, Case{-1, 0, 2}, Case{3, 0, 2}, Case{0.5f, 0.25f, 0.5}, Case{-1, 0.5f, 2}}) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", delay " << c.delay);
    sounds().PlaySound(Clip(2), 1, c.delay, 1, c.duration);
    ASSERT_EQ(SoundObjects(), 1);
    // Stops one frame short of the end, and the next run goes one frame past it. Multiples of 1/64
    // are exact in binary, so RunFor's cut to whole frames loses none here.
    RunFor(c.lastsSeconds - 1.0 / 64);
    EXPECT_EQ(SoundObjects(), 1);
    RunFor(2.0 / 64);  // the object goes in the frame after its time is up
    EXPECT_EQ(SoundObjects(), 0);
    EXPECT_TRUE(device.voices().empty());
  }
}

TEST_F(SoundsTest, ASoundPlaysItsClipAtItsVolumeAndPitchOnTheSoundGroup) {
  sounds().PlaySound(Clip(2, "Ping"), 0.5f, 0, 1.5f, -1);
  world.loop().Tick();
  ASSERT_EQ(device.voices().size(), 1u);
  const auto& voice = device.voices().begin()->second;
  EXPECT_EQ(voice.clip->name(), "Ping");
  EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5f);
  EXPECT_FLOAT_EQ(voice.settings.gain, 0.5f);
  EXPECT_FALSE(voice.settings.loop);
  // Turning sounds off does not end this voice but takes its gain to 0. As a plain ratio -80 dB
  // would be 0.0001, too much for the comparison below, so that level has to count as silence.
  sounds().SetSoundsEnabled(false);
  world.loop().Tick();
  EXPECT_FLOAT_EQ(device.voices().begin()->second.settings.gain, 0);  // the group went silent
}

TEST_F(SoundsTest, NothingPlaysWithoutAClipOrWhileSoundsAreOff) {
  sounds().PlaySound(nullptr, 1, 0, 1, -1);
  EXPECT_EQ(SoundObjects(), 0);
  sounds().SetSoundsEnabled(false);
  sounds().PlaySound(Clip(1), 1, 0, 1, -1);
  EXPECT_EQ(SoundObjects(), 0);
  // Sounds are on again here, so the mute alone has to stop the next play.
  sounds().SetSoundsEnabled(true);
  sounds().Mute();
  sounds().PlaySound(Clip(1), 1, 0, 1, -1);
  EXPECT_EQ(SoundObjects(), 0);
}

// Two advertisements in a row: the second mute comes before the first unmute.
TEST_F(SoundsTest, OverlappingMutesNestAndTheLastUnmuteGivesBackThePlayersSettings) {
  sounds().SetMusicEnabled(false);  // the player's own choice
  sounds().Mute();
  sounds().Mute();
  EXPECT_FALSE(sounds().MusicEnabled());
  EXPECT_FALSE(sounds().SoundsEnabled());
  EXPECT_EQ(VolumeDb("music"), -80);
  EXPECT_EQ(VolumeDb("sound"), -80);
  EXPECT_EQ(Stored("local:sound"), "True");  // a mute is never stored
  EXPECT_EQ(Stored("local:music"), "False");
  sounds().Unmute();
  EXPECT_EQ(VolumeDb("sound"), -80);  // one mute still holds
  EXPECT_FALSE(sounds().SoundsEnabled());
  sounds().Unmute();
  EXPECT_EQ(VolumeDb("sound"), 0);
  EXPECT_EQ(VolumeDb("music"), -80);
  EXPECT_TRUE(sounds().SoundsEnabled());
  EXPECT_FALSE(sounds().MusicEnabled());
  EXPECT_EQ(Stored("local:sound"), "True");
  EXPECT_EQ(Stored("local:music"), "False");
  // An unmute with no mute to end gives nothing back twice, and the next mute still silences.
  sounds().Unmute();
  // Had the spare unmute taken a count of mutes down to -1, this mute would only bring it back to
  // 0 and the sound would stay on.
  sounds().Mute();
  EXPECT_EQ(VolumeDb("sound"), -80);
}

TEST_F(SoundsTest, AChoiceMadeWhileMutedIsStoredAndHeardOnceTheMuteEnds) {
  sounds().Mute();
  sounds().SetMusicEnabled(false);
  // Sounds were already on; choosing that again must not lift the mute.
  sounds().SetSoundsEnabled(true);
  EXPECT_EQ(Stored("local:music"), "False");
  EXPECT_EQ(VolumeDb("sound"), -80);
  sounds().Unmute();
  EXPECT_EQ(VolumeDb("sound"), 0);
  EXPECT_EQ(VolumeDb("music"), -80);
}

TEST_F(SoundsTest, ASoundStillPlayingWhenItsViewGoesEndsWithIt) {
  sounds().PlaySound(Clip(2), 1, 0, 1, -1);
  world.loop().Tick();
  world.DestroyImmediate(view->gameObject());
  // Lets frames pass, so that anything still due for the destroyed sound would run and show
  // itself.
  RunFor(0.25);
  sounds().PlaySound(Clip(2), 1, 0, 1, -1);  // no view to play on: nothing, and no crash
  sounds().PlayTheme(Clip(2));
  sounds().Mute();
  sounds().Unmute();
  EXPECT_TRUE(device.voices().empty());
}

// Does not call Start in SetUp, since the stored values and the record are read when the module
// starts.
class StoredSettingsTest : public testing_support::SoundTest {};

TEST_F(StoredSettingsTest, OnlyTheExactTextTrueReadsAsOn) {
  preferences.SetString("local:music", "true");
  preferences.SetString("local:sound", "True");
  preferences.SetString("local:vibrations", "TRUE");
  Start();
  EXPECT_FALSE(Get<ISounds>()->MusicEnabled());
  EXPECT_EQ(VolumeDb("music"), -80);
  EXPECT_TRUE(Get<ISounds>()->SoundsEnabled());
  EXPECT_FALSE(Get<IVibrations>()->Enabled());
  EXPECT_EQ(Stored("local:music"), "true");  // read, not rewritten
}

TEST_F(StoredSettingsTest, TheRecordsDefaultsApplyOnlyToKeysNeverWritten) {
  WriteRecord(R"({"musicEnabled": false, "soundEnabled": false, "vibrationsEnabled": false})");
  // Only this key exists beforehand, so its True wins over the record's false. The other two take
  // the record's value and are stored as "False".
  preferences.SetString("local:sound", "True");
  Start();
  EXPECT_EQ(Stored("local:music"), "False");
  EXPECT_EQ(Stored("local:sound"), "True");
  EXPECT_EQ(Stored("local:vibrations"), "False");
  EXPECT_EQ(VolumeDb("music"), -80);
  EXPECT_EQ(VolumeDb("sound"), 0);
}

TEST_F(StoredSettingsTest, AMalformedRecordIsLoggedOnceAndTheModuleCannotStart) {
  // In place before Start, so that the error logged on the way is captured.
  engine::ScopedLogCapture log;
  WriteRecord(R"({"musicEnabled": "yes"})");
  EXPECT_THROW(Start(), std::runtime_error);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
  // No default was stored for this key, so a later start with a sound record still finds it
  // unwritten.
  EXPECT_FALSE(preferences.HasKey("local:vibrations"));
}

TEST_F(StoredSettingsTest, WithoutASoundsViewTheModuleCannotStart) {
  // The fixture's view pointer dangles from here on and must not be used again.
  world.DestroyImmediate(view->gameObject());
  EXPECT_THROW(Start(), std::logic_error);
}

}  // namespace
}  // namespace sounds
