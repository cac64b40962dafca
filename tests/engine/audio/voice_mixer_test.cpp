/*
 * Exercises a mixer that renders clips into interleaved stereo buffers. A table of cases drives
 * one test: it starts the listed voices on a fresh mixer, mixes one buffer and compares it value
 * by value, then asks whether the first voice still plays. The later tests keep one mixer over
 * several calls, checking the carried-on position, changed settings, removal, and the moment a
 * clip's last reference is dropped.
 */
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_mixer.h"

namespace engine {
namespace {

// One frame lasts 0.125 s at this rate, so an offset of 0.25 s means frame 2.
constexpr int kDeviceHz = 8;  // a small rate keeps the expected buffers readable

// Filled by position, so a new field in the middle would shift the values of the cases below. The
// defaults let a case stop early: {{0.8f, -0.8f, 0.25f}} is a mono clip at the device rate, at
// full gain, without a loop.
struct VoiceCase {
  std::vector<float> samples;
  int channels = 1;
  int clipHz = kDeviceHz;
  // In order: gain, pitch, loop.
  VoiceSettings settings{1, 1, false};
  float offsetSeconds = 0;
  bool lengthOnly = false;  // a clip known by its length alone, as headless runs make
};

struct MixCase {
  std::string name;
  std::vector<VoiceCase> voices;
  // The length also decides how much is mixed, two values a frame: six values ask for three
  // frames.
  std::vector<float> expected;  // interleaved left, right
  bool stillPlaying;            // the first voice, after the buffer
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MixCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const MixCase& mixCase, std::ostream* out) { *out << mixCase.name; }

// The same values on both sides, as a mono clip plays.
std::vector<float> Both(const std::vector<float>& mono) {
  std::vector<float> stereo;
  for (float value : mono) stereo.insert(stereo.end(), {value, value});
  return stereo;
}

std::shared_ptr<const AudioClip> MakeClip(const VoiceCase& voice) {
  if (voice.lengthOnly) return std::make_shared<AudioClip>("Silent", 2.0f);
  return std::make_shared<AudioClip>("Clip", voice.samples, voice.channels, voice.clipHz);
}

// A read position moves by pitch * clipHz / kDeviceHz clip frames per output frame. A 4 Hz clip
// steps by 0.5, so 0, 0.4 gives 0.2 in between; past the last frame a one-shot holds it (0.8,
// 0.8), while a loop blends towards its first (0.4, 0.2, 0). Pitch 4 on a loop of three frames
// visits positions 0, 4, 8, 12, which wrap to 0, 1, 2, 0. An offset of 0.5 s is frame 4 and wraps
// to frame 1. Two voices at 0.8 sum to 1.6 and are clamped to 1.
const MixCase kMixCases[] = {
    {"GainScalesEverySampleAndTheEndLeavesTheRestOfTheBufferSilent",
     {{{0.5f, -0.5f, 0.25f, 1}, 1, kDeviceHz, {0.5f, 1, false}}},
     Both({0.25f, -0.25f, 0.125f, 0.5f, 0, 0}),
     false},
    {"MonoPlaysOnBothSidesAndStereoKeepsItsSides",
     {{{0.1f, 0.2f, 0.3f, 0.4f}, 2}},
     {0.1f, 0.2f, 0.3f, 0.4f, 0, 0},
     false},
    {"OfMoreChannelsTheFirstTwoAreHeard", {{{0.1f, 0.2f, 0.9f}, 3}}, {0.1f, 0.2f, 0, 0}, false},
    {"PitchTwoHalvesTheDuration",
     {{{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, 1, kDeviceHz, {1, 2, false}}},
     Both({0, 0.2f, 0.4f, 0.6f, 0, 0, 0, 0}),
     false},
    {"AClipAtHalfTheDeviceRateIsReadBetweenItsFrames",
     {{{0, 0.4f, 0.8f}, 1, kDeviceHz / 2}},
     Both({0, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0, 0}),
     false},
    {"ALoopWrapsToItsStart",
     {{{0.1f, 0.2f, 0.3f}, 1, kDeviceHz, {1, 1, true}}},
     Both({0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}),
     true},
    {"ALoopReadsFromItsLastFrameBackToItsFirstWithoutASeam",
     {{{0, 0.4f}, 1, kDeviceHz / 2, {1, 1, true}}},
     Both({0, 0.2f, 0.4f, 0.2f, 0, 0.2f}),
     true},
    {"ALoopFasterThanItsLengthPerFrameStillWraps",
     {{{0.1f, 0.2f, 0.3f}, 1, kDeviceHz, {1, 4, true}}},
     Both({0.1f, 0.2f, 0.3f, 0.1f}),
     true},
    {"AnOffsetStartsPartWay", {{{0.1f, 0.2f, 0.3f, 0.4f}, 1, kDeviceHz, {1, 1, false}, 0.25f}}, Both({0.3f, 0.4f, 0}), false},
    {"AnOffsetPastTheEndIsSilent", {{{0.1f, 0.2f}, 1, kDeviceHz, {1, 1, false}, 5}}, Both({0, 0}), false},
    {"ALoopsOffsetWrapsIntoTheClip", {{{0.1f, 0.2f, 0.3f}, 1, kDeviceHz, {1, 1, true}, 0.5f}}, Both({0.2f, 0.3f}), true},
    {"VoicesAddUpAndTheSumIsClamped",
     {{{0.8f, -0.8f, 0.25f}}, {{0.8f, -0.8f, 0.25f}}},
     Both({1, -1, 0.5f}),
     false},
    {"PitchZeroHoldsItsFrame", {{{0.3f, 0.6f}, 1, kDeviceHz, {1, 0, false}}}, Both({0.3f, 0.3f, 0.3f}), true},
    {"AnInfinitePitchHoldsItsFrameToo",
     {{{0.3f, 0.6f}, 1, kDeviceHz, {1, std::numeric_limits<float>::infinity(), true}}},
     Both({0.3f, 0.3f}),
     true},
    {"AnEmptyClipIsSilent", {{{}, 1}}, Both({0, 0}), false},
    {"AClipWithoutSamplesIsSilent", {{{}, 1, kDeviceHz, {1, 1, true}, 0, true}}, Both({0, 0}), false},
};

class VoiceMixerMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(VoiceMixerMixTest, MixesTheBuffer) {
  const MixCase& mixCase = GetParam();
  VoiceMixer mixer(kDeviceHz);
  // Raised before use, so the first voice gets id 1, the one asked about at the end.
  VoiceId id = 0;
  for (const VoiceCase& voice : mixCase.voices)
    mixer.Start(++id, MakeClip(voice), voice.offsetSeconds, voice.settings);
  // 99 lies far outside the clamped range of -1 to 1, so a value left unwritten fails the
  // comparison.
  std::vector<float> out(mixCase.expected.size(), 99.0f);  // Mix overwrites, never adds to what was there
  mixer.Mix(out);
  ASSERT_EQ(out.size(), mixCase.expected.size());
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], mixCase.expected[i], 1e-6f) << "sample " << i;
  EXPECT_EQ(mixer.playing(1), mixCase.stillPlaying);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VoiceMixerMixTest, ::testing::ValuesIn(kMixCases),
                         [](const ::testing::TestParamInfo<MixCase>& info) { return info.param.name; });

// Frame i holds 0.01 * i, so a mixed value tells which frame it was read from: 0.03 is frame 3.
std::shared_ptr<const AudioClip> Ramp(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(0.01f * static_cast<float>(i));
  return std::make_shared<AudioClip>("Ramp", samples, 1, kDeviceHz);
}

std::vector<float> MixFrames(VoiceMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.Mix(out);
  return out;
}

// The first buffer uses up frames 0 to 2, so the second has to begin at frame 3.
TEST(VoiceMixerTest, AVoiceGoesOnInTheNextBufferWhereTheLastOneLeftIt) {
  VoiceMixer mixer(kDeviceHz);
  mixer.Start(1, Ramp(10), 0, {1, 1, false});
  MixFrames(mixer, 3);
  EXPECT_THAT(MixFrames(mixer, 2), ::testing::Pointwise(::testing::FloatNear(1e-6f), Both({0.03f, 0.04f})));
}

// Two frames at pitch 1 leave the voice at frame 2. With gain 2 and pitch 2 it then reads frames 2
// and 4: 2 * 0.02 and 2 * 0.04.
TEST(VoiceMixerTest, AnUpdateChangesHowTheVoiceSoundsFromTheNextBufferOn) {
  VoiceMixer mixer(kDeviceHz);
  mixer.Start(1, Ramp(10), 0, {1, 1, false});
  MixFrames(mixer, 2);
  mixer.Update(1, {2, 2, false});
  mixer.Update(7, {0, 0, false});  // no such voice
  EXPECT_THAT(MixFrames(mixer, 2), ::testing::Pointwise(::testing::FloatNear(1e-6f), Both({0.04f, 0.08f})));
}

TEST(VoiceMixerTest, StopRemovesTheVoiceAndHandsBackItsClip) {
  VoiceMixer mixer(kDeviceHz);
  auto clip = Ramp(10);
  mixer.Start(1, clip, 0, {1, 1, true});
  mixer.Start(2, Ramp(4), 0, {1, 1, false});
  EXPECT_EQ(mixer.Stop(1), clip);
  EXPECT_EQ(mixer.Stop(1), nullptr);  // already gone
  EXPECT_EQ(mixer.size(), 1u);
  // Voice 2 alone gives 0.01 in its second frame; with voice 1 still mixed in, the sum would be
  // 0.02.
  EXPECT_THAT(MixFrames(mixer, 2), ::testing::Pointwise(::testing::FloatNear(1e-6f), Both({0, 0.01f})));
}

TEST(VoiceMixerTest, MixingKeepsAnEndedVoiceAndItsClipUntilTheyAreTaken) {
  VoiceMixer mixer(kDeviceHz);
  mixer.Start(1, Ramp(2), 0, {1, 1, false});
  mixer.Start(2, Ramp(8), 0, {1, 1, false});
  // Watches the clip without keeping it alive. The local pointer is moved into the mixer, which is
  // then the sole owner.
  std::weak_ptr<const AudioClip> watched;
  {
    auto clip = Ramp(1);
    watched = clip;
    mixer.Start(3, std::move(clip), 0, {1, 1, false});
  }
  // Four frames outlast voices 1 and 3, with two frames and one, but not voice 2 with eight.
  MixFrames(mixer, 4);
  EXPECT_FALSE(watched.expired());  // the mixing thread never frees a clip
  EXPECT_EQ(mixer.size(), 3u);
  std::vector<std::shared_ptr<const AudioClip>> taken;
  // Ended voices leave the mixer here and their clips pass to the caller's vector, so a clip is
  // freed on the thread that clears it.
  mixer.TakeEnded(taken);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_EQ(mixer.size(), 1u);
  EXPECT_TRUE(mixer.playing(2));
  taken.clear();
  EXPECT_TRUE(watched.expired());
}

TEST(VoiceMixerTest, ARateThatIsNotPositiveIsRefused) {
  EXPECT_THROW(VoiceMixer(0), std::invalid_argument);
  EXPECT_THROW(VoiceMixer(-44100), std::invalid_argument);
}

}  // namespace
}  // namespace engine
