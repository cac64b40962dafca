/*
 * Plays clips through a device that only records its voices, and checks timing, gain, pitch,
 * looping and warnings without real sound. A source turns its own settings, its group's gain and
 * the time scale into the settings of a voice, and the tests read that voice back from the device.
 * Time comes from a manual clock and moves only as the loop ticks. The mixer and clip tests at the
 * end stand alone, without a world.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The clip has a length and no samples, which is enough for tests that only follow time.
std::shared_ptr<const AudioClip> Clip(float seconds) { return std::make_shared<AudioClip>("Clip", seconds); }

// A world on a manual clock whose sources play through `device`, which outlives the world.
class AudioTest : public ::testing::Test {
 protected:
  // Members are built before this body runs and destroyed after the destructor's body. The world
  // and source therefore exist when the device is installed, and it is uninstalled before they go.
  AudioTest() { InstallAudioBackend(&device); }
  ~AudioTest() override { InstallAudioBackend(nullptr); }

  // Runs 1/60 s frames until `seconds` of game time have passed since now.
  void RunFor(double seconds) {
    const double until = world.time().timeAsDouble() + seconds;
    while (world.time().timeAsDouble() < until) world.loop().Tick();
  }

  // The reference leads into the device's own voices and a voice goes away when it ends, so tests
  // ask again after each run rather than keep it.
  const NullAudioBackend::Voice& OnlyVoice() const {
    EXPECT_EQ(device.voices().size(), 1u);
    return device.voices().begin()->second;
  }

  // Order matters: the world uses the clock and the source comes from the world, while the device,
  // declared first, is destroyed last.
  NullAudioBackend device;
  ManualClock clock;
  World world{clock};
  Scene& scene = world.scenes().CreateScene("Test");
  AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioTest, AClipEndsAfterItsLengthOverThePitchOfGameTime) {
  struct Case {
    float pitch;
    double seconds;
  };
  for (const Case c : {Case{1, 2}, Case{2, 1}, Case{0.5f, 4}}) {
    SCOPED_TRACE(c.pitch);
    source.SetClip(Clip(2));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_FLOAT_EQ(OnlyVoice().settings.pitch, c.pitch);
    // The position is measured in seconds of the clip, not of game time. At pitch 0.5 this runs
    // 3.8 s, which is 1.9 s into the clip, the same place as for the other pitches.
    RunFor(c.seconds * 0.95);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackSeconds(), 2 * 0.95, 0.05);
    RunFor(c.seconds * 0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.voices().empty());
  }
}

TEST_F(AudioTest, TheDeviceHearsPitchTimesTheTimeScaleAndTheGroupsGain) {
  AudioMixer mixer;
  source.SetOutputGroup(&mixer.AddGroup("Music", "music"));
  source.SetClip(Clip(10));
  source.SetVolume(0.8f);
  source.SetPitch(1.5f);
  source.Play();
  EXPECT_EQ(OnlyVoice().settings, (VoiceSettings{0.8f, 1.5f, false}));
  world.time().SetTimeScale(0.5f);
  // -6.0206 dB is a gain of 0.5, so the volume of 0.8 is heard at 0.4. The time scale of 0.5
  // likewise halves the pitch of 1.5 to 0.75.
  mixer.SetFloat("music", -6.0206f);
  RunFor(0.1);
  EXPECT_NEAR(OnlyVoice().settings.gain, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(OnlyVoice().settings.pitch, 0.75f);
  // By the decibel formula -80 would still be a gain of 0.0001, but the mixer treats this lowest
  // level as full silence.
  mixer.SetFloat("music", -80);
  RunFor(0.1);
  EXPECT_FLOAT_EQ(OnlyVoice().settings.gain, 0);
}

TEST_F(AudioTest, ADelayedClipIsPlayingAtOnceButStartsOnTheDeviceAfterTheDelay) {
  source.SetClip(Clip(1));
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.isPlaying());
  // Still 0.05 s short of the delay: the source reports playing, but the device has no voice yet.
  RunFor(0.45);
  EXPECT_TRUE(device.voices().empty());
  EXPECT_FLOAT_EQ(source.playbackSeconds(), 0);
  RunFor(0.1);
  EXPECT_LT(OnlyVoice().offsetSeconds, 0.1f);
  // The delay and the clip together last 1.5 s. This run ends at about 1.4 s and the next one
  // passes the end.
  RunFor(0.85);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(device.voices().empty());
}

TEST_F(AudioTest, ALoopingClipPlaysOnAndTurnedOffFinishesItsRound) {
  source.SetClip(Clip(2));
  source.SetLoop(true);
  source.Play();
  RunFor(5);
  EXPECT_TRUE(source.isPlaying());
  // Five seconds are two full rounds of 2 s and 1 s of the third. With looping off, that round has
  // 1 s left, so the clip still plays after 0.9 s and has ended after 0.2 s more.
  EXPECT_NEAR(source.playbackSeconds(), 1, 0.05);
  EXPECT_TRUE(OnlyVoice().settings.loop);
  source.SetLoop(false);
  RunFor(0.9);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(OnlyVoice().settings.loop);
  RunFor(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipToTheirOwnEnds) {
  source.SetClip(Clip(2));
  source.SetVolume(0.5f);
  // The second argument scales the source's volume, 0.5 times 0.5 giving 0.25. The source's own
  // clip stays the 2 s one.
  source.PlayOneShot(Clip(0.5f), 0.5f);
  EXPECT_EQ(source.clip()->lengthSeconds(), 2);
  EXPECT_FLOAT_EQ(OnlyVoice().settings.gain, 0.25f);
  source.Play();
  RunFor(0.6);
  // The 0.5 s one-shot has ended by now, and the voice left is the clip's.
  EXPECT_EQ(device.voices().size(), 1u);
  source.PlayOneShot(Clip(3));
  // Stop ends the one-shots too, not just the clip.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(device.voices().empty());
}

TEST_F(AudioTest, OnlyASourceWithSomethingToPlayHasFrameWork) {
  source.SetClip(Clip(0.5f));
  EXPECT_FALSE(source.HasFrameWork());
  // A pending delay counts as work although no voice exists yet, because frames have to run for
  // the delay to pass.
  source.PlayDelayed(0.25f);
  EXPECT_TRUE(source.HasFrameWork());
  RunFor(0.8);  // the delay and the clip are over
  EXPECT_FALSE(source.HasFrameWork());
  source.PlayOneShot(Clip(0.25f));
  EXPECT_TRUE(source.HasFrameWork());
  source.Stop();
  EXPECT_FALSE(source.HasFrameWork());
}

TEST_F(AudioTest, DisablingStopsAndPlayingWhatCannotPlayWarns) {
  source.SetClip(Clip(2));
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(device.voices().empty());

  ScopedLogCapture log;
  // Each of the three refused calls fails for a different reason, and the warnings are expected in
  // the order of the calls.
  source.Play();
  source.SetEnabled(true);
  source.SetClip(nullptr);
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(device.voices().empty());
  EXPECT_THAT(log->Texts(LogLevel::Warning),
              testing::ElementsAre("AudioSource on 'Speaker' cannot play while inactive or disabled",
                                   "AudioSource on 'Speaker' has no clip to play",
                                   "AudioSource on 'Speaker' was given no clip for a one-shot"));
}

TEST(AudioMixerTest, ExposedVolumesAreSetAndReadInDecibelsByName) {
  AudioMixer mixer;
  const AudioMixerGroup& music = mixer.AddGroup("Music", "music");
  mixer.AddGroup("Sound", "sound", -10);
  mixer.AddGroup("Master");
  float value = 123;
  EXPECT_TRUE(mixer.GetFloat("sound", value));
  EXPECT_FLOAT_EQ(value, -10);
  // A level below the floor is accepted and held at -80, so the call still returns true.
  EXPECT_TRUE(mixer.SetFloat("music", -100));
  EXPECT_TRUE(mixer.GetFloat("music", value));
  EXPECT_FLOAT_EQ(value, -80);
  EXPECT_FLOAT_EQ(music.gain(), 0);
  EXPECT_TRUE(mixer.SetFloat("music", 0));
  EXPECT_FLOAT_EQ(music.gain(), 1);

  value = 123;
  EXPECT_FALSE(mixer.SetFloat("Music", 0));  // a group's name is not a parameter
  EXPECT_FALSE(mixer.GetFloat("volume", value));
  EXPECT_FALSE(mixer.GetFloat("", value));
  // A failed lookup leaves the caller's variable untouched.
  EXPECT_FLOAT_EQ(value, 123);
  EXPECT_EQ(mixer.FindGroup("Master")->volumeParameter(), "");
}

TEST(AudioMixerTest, TakenGroupAndParameterNamesAreRefused) {
  AudioMixer mixer;
  mixer.AddGroup("Music", "music");
  EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);
  // The group name is new here, so the refusal comes from the parameter name alone.
  EXPECT_THROW(mixer.AddGroup("Theme", "music"), std::invalid_argument);
}

TEST(AudioClipTest, ALengthFollowsFromTheSamplesAndBadShapesAreRefused) {
  // The length is samples divided by channels and then by rate: 24000 / 1 / 48000 is 0.5 s, and
  // 88200 / 2 / 44100 below is 1 s.
  EXPECT_FLOAT_EQ(AudioClip("Mono", std::vector<float>(24000), 1, 48000).lengthSeconds(), 0.5f);
  const AudioClip stereo("Stereo", std::vector<float>(88200), 2, 44100);
  EXPECT_FLOAT_EQ(stereo.lengthSeconds(), 1);
  EXPECT_EQ(stereo.channels(), 2);
  // Three samples cannot be shared evenly between two channels.
  EXPECT_THROW(AudioClip("Odd", std::vector<float>(3), 2, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("NoRate", std::vector<float>(2), 1, 0), std::invalid_argument);
  EXPECT_THROW(AudioClip("Negative", -1), std::invalid_argument);
}

}  // namespace
}  // namespace engine
