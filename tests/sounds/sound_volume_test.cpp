#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_mixer.h"
#include "sounds/sounds.h"
#include "tests/sounds/sound_fixture.h"

namespace sounds {
namespace {

constexpr int kDeviceHz = 8000;

// The device as the game hears it: the voices the sources start, mixed as a device mixes them.
class MixedOutput : public engine::AudioBackend {
 public:
  engine::VoiceId StartVoice(std::shared_ptr<const engine::AudioClip> clip, float offsetSeconds,
                             const engine::VoiceSettings& settings) override {
    mixer.Start(++lastId, std::move(clip), offsetSeconds, settings);
    return lastId;
  }
  void UpdateVoice(engine::VoiceId voice, const engine::VoiceSettings& settings) override { mixer.Update(voice, settings); }
  void StopVoice(engine::VoiceId voice) override { mixer.Stop(voice); }

  float Peak(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out);
    float peak = 0;
    for (float sample : out) peak = std::max(peak, std::abs(sample));
    return peak;
  }

  engine::VoiceMixer mixer{kDeviceHz};
  engine::VoiceId lastId = 0;
};

// The settings' decibels reach the device as gain: turning sounds off (the "sound" parameter to
// -80 dB) silences a one-shot already playing, and turning them on again brings it back.
class SoundVolumeTest : public testing_support::SoundTest {
 protected:
  SoundVolumeTest() { engine::InstallAudioBackend(&output); }
  // Sources stop their voices as the world goes, so the output must outlive it.
  ~SoundVolumeTest() override { world.DestroyImmediate(view->gameObject()); }

  MixedOutput output;
};

TEST_F(SoundVolumeTest, MutingTheSoundParameterSilencesAOneShotInTheMix) {
  Start();
  auto clip = std::make_shared<engine::AudioClip>("Hum", std::vector<float>(kDeviceHz * 2, 0.5f), 1, kDeviceHz);
  Get<ISounds>()->PlaySound(clip, 0.8f, 0, 1, -1);
  EXPECT_FLOAT_EQ(output.Peak(100), 0.4f);

  Get<ISounds>()->SetSoundsEnabled(false);
  RunFor(1.0 / 64);  // the source passes the group's new gain on at its next update
  EXPECT_EQ(output.Peak(100), 0);
  float db = 0;
  ASSERT_TRUE(view->mixer().GetFloat("sound", db));
  EXPECT_EQ(db, -80);

  Get<ISounds>()->SetSoundsEnabled(true);
  RunFor(1.0 / 64);
  EXPECT_FLOAT_EQ(output.Peak(100), 0.4f);
}

}  // namespace
}  // namespace sounds
