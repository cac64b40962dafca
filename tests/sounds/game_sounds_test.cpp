/*
 * Plays RandomSound values through GameSounds and reads back the sound objects that appear under
 * the sounds view. No frame runs between playing and reading, so no object has had time to end
 * before it is counted.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "sounds/game_sounds.h"
#include "sounds/random_sound.h"
#include "sounds/sound_object.h"
#include "tests/sounds/sound_fixture.h"

namespace sounds {
namespace {

class GameSoundsTest : public testing_support::SoundTest {
 protected:
  void SetUp() override { Start(); }
  // The pitch of every sound object playing now.
  std::vector<float> Pitches() {
    std::vector<float> pitches;
    for (auto* child : view->transform().Children())
      pitches.push_back(child->gameObject().GetComponent<engine::AudioSource>()->pitch());
    return pitches;
  }
};

TEST_F(GameSoundsTest, ARandomSoundPlaysTheWholeClipAtAPitchFromMinToMax) {
  const RandomSound sound{testing_support::Clip(1), 0.8f, 1.2f};
  for (int i = 0; i < 50; ++i) Get<GameSounds>()->Play(sound);
  const auto pitches = Pitches();
  ASSERT_EQ(pitches.size(), 50u);
  // Both start beyond the far end of the range, so the first pitch replaces them.
  float low = 2, high = 0;
  for (const float pitch : pitches) {
    low = std::min(low, pitch);
    high = std::max(high, pitch);
  }
  EXPECT_GE(low, 0.8f);
  EXPECT_LE(high, 1.2f);
  EXPECT_GT(high - low, 0.2f);  // it does vary
  // The clip is 1 s long, and time holds that length whatever pitch was drawn.
  for (auto* child : view->transform().Children())
    EXPECT_FLOAT_EQ(child->gameObject().GetComponent<SoundObject>()->time, 1);
}

TEST_F(GameSoundsTest, AFixedPitchIsThatPitch) {
  Get<GameSounds>()->Play({testing_support::Clip(1), 1, 1});
  EXPECT_EQ(Pitches(), std::vector<float>{1});
}

}  // namespace
}  // namespace sounds
