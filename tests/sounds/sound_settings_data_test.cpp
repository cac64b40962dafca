/*
 * Covers the sound settings record all the way from JSON to samples: loading it, reading its notes
 * as arrays or objects, and rendering a SynthesisedClip to an audio clip. The rendering tests
 * measure the samples themselves, with peaks for loudness and upward zero crossings for pitch. The
 * loading tests write records to a temporary folder, apart from one that reads the record in the
 * source tree, and expect defaults for what is left out and a ResourceError for what does not fit.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/capture.h"
#include "engine/resources/records.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resources.h"
#include "sounds/sound_settings_data.h"
#include "sounds/synthesised_clip.h"
#include "tests/engine/platform/temp_folder.h"

namespace sounds {
namespace {

TEST(SoundSettingsData, TheShippedRecordHasAThemeAndATapSound) {
  // Reads the record straight from the source tree, so an edit to it can make this test fail.
  engine::Resources resources(std::filesystem::path(VQ_SOURCE_ROOT) / "resources");
  const auto data = engine::LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData");
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->musicEnabled && data->soundEnabled && data->vibrationsEnabled);
  ASSERT_TRUE(data->music && data->tap);
  EXPECT_NEAR(data->music->lengthSeconds(), 8, 0.01);
  EXPECT_LT(data->tap->lengthSeconds(), 0.2f);
  EXPECT_EQ(data->music->channels(), 1);
  // The four race clips have looser bounds than the tap, which has to stay under 0.2 s.
  for (const auto& clip : {data->whoosh, data->boost, data->crash, data->finish}) {
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->lengthSeconds(), 0.2f) << clip->name();
    EXPECT_LT(clip->lengthSeconds(), 1.5f) << clip->name();
  }
}

TEST(SynthesisedClip, RendersItsNotesAtItsRateWithinItsVolume) {
  // Each note is a pitch and a length, and 0 Hz is a rest. At 8000 samples a second the three fill
  // samples 0 to 3999, 4000 to 5999 and 6000 to 7999.
  SynthesisedClip clip{"Beep", 8000, 0.5f, {{440, 0.5}, {0, 0.25}, {880, 0.25}}};
  const auto rendered = clip.Render();
  EXPECT_EQ(rendered->name(), "Beep");
  EXPECT_EQ(rendered->frequency(), 8000);
  EXPECT_EQ(rendered->samples().size(), 8000u);
  EXPECT_FLOAT_EQ(rendered->lengthSeconds(), 1);
  float peak = 0;
  for (const float sample : rendered->samples()) peak = std::max(peak, std::abs(sample));
  EXPECT_LE(peak, 0.5f);
  // Staying under the volume is not enough, as silence would do that too; the wave must also reach
  // 90% of it.
  EXPECT_GT(peak, 0.45f);
  EXPECT_EQ(rendered->samples().front(), 0);  // notes fade in: no click at the start
  // Exact zeros show that neither neighbour's fade runs into the rest.
  for (size_t i = 4000; i < 6000; ++i) ASSERT_EQ(rendered->samples()[i], 0) << "the rest at " << i;
}

// Cycles of a rendered wave: its rises through zero in samples [from, to).
int Rises(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int rises = 0;
  // Zero counts as the upper side, so -0.1, 0, 0.1 is one rise and not two. A rise that lands on
  // the sample at from is missed, which is one reason callers allow a tolerance.
  for (std::size_t i = from + 1; i < to; ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  return rises;
}

// The largest absolute sample in [from, to), or 0 when the range is empty. The caller keeps to
// within the vector's size, as the indexes are not checked.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

using Wave = SynthesisedClip::Wave;

TEST(SynthesisedClip, SquareAndTriangleWavesKeepTheirShapeWithinTheVolume) {
  const auto square = SynthesisedClip{"Square", 8000, 0.5f, {{100, 0.5, Wave::Square}}}.Render()->samples();
  const auto triangle = SynthesisedClip{"Triangle", 8000, 0.5f, {{100, 0.5, Wave::Triangle}}}.Render()->samples();
  // Each wave has 4000 samples. Leaving out the first and last 100, 12.5 ms each, keeps the fades
  // out of the shape checks.
  for (std::size_t i = 100; i < 3900; ++i) {
    ASSERT_EQ(std::abs(square[i]), 0.5f) << i;  // full height between the fades
    ASSERT_LE(std::abs(triangle[i]), 0.5f) << i;
  }
  EXPECT_NEAR(Rises(square, 0, 4000), 50, 1);  // 100 Hz for 0.5 s
  EXPECT_NEAR(Rises(triangle, 0, 4000), 50, 1);
  // A triangle changes by the same step each sample: 4 × volume per cycle of 80 samples.
  EXPECT_NEAR(std::abs(triangle[1001] - triangle[1000]), 4 * 0.5f / 80, 1e-4);
}

TEST(SynthesisedClip, APitchGlideRisesEvenlyFromItsStartToItsEnd) {
  // The last value is the pitch to reach: from 100 Hz to 400 Hz over one second.
  SynthesisedClip clip{"Glide", 8000, 0.5f, {{100, 1, Wave::Sine, 400}}};
  const auto samples = clip.Render()->samples();
  ASSERT_EQ(samples.size(), 8000u);
  // The expected counts follow a glide by equal ratios, 100 × 4^t. In the middle of the first
  // tenth t is 0.05, which gives about 107 Hz, or 10.7 cycles in 0.1 s.
  const int first = Rises(samples, 0, 800), last = Rises(samples, 7200, 8000);
  EXPECT_NEAR(first, 10.7, 1.5);  // around 107 Hz over the first tenth
  EXPECT_NEAR(last, 37.4, 1.5);   // around 374 Hz over the last
}

TEST(SynthesisedClip, NoiseIsTheSameEachTimeAndItsCutOffShapesIt) {
  // For noise the frequency is the filter's cut-off and not a pitch.
  SynthesisedClip low{"Low", 22050, 0.5f, {{200, 0.5, Wave::Noise}}};
  SynthesisedClip high{"High", 22050, 0.5f, {{8000, 0.5, Wave::Noise}}};
  // Two separate renders must agree sample for sample, so the noise may not depend on anything
  // that changes between calls.
  EXPECT_EQ(low.Render()->samples(), low.Render()->samples());
  const auto lowSamples = low.Render()->samples(), highSamples = high.Render()->samples();
  // A lower cut-off leaves slower swings and so fewer rises through zero; the high clip must have
  // more than twice as many.
  EXPECT_LT(Rises(lowSamples, 0, lowSamples.size()) * 2, Rises(highSamples, 0, highSamples.size()));
  EXPECT_LE(Peak(lowSamples, 0, lowSamples.size()), 0.5f);
  EXPECT_GT(Peak(lowSamples, 0, lowSamples.size()), 0.2f);  // filtering keeps it loud
}

TEST(SynthesisedClip, AReleaseAsLongAsTheNoteIsADecay) {
  // The attack of 0.001 s and the release of 0.999 s fill the whole second, so no part of the note
  // is held at full level.
  SynthesisedClip clip{"Crash", 8000, 0.5f, {{4000, 1, Wave::Noise, 0, 0.001, 0.999}}};
  const auto samples = clip.Render()->samples();
  // Above the volume of 0.5, so that the first quarter passes the comparison.
  float previous = 1;
  for (std::size_t quarter = 0; quarter < 4; ++quarter) {
    const float peak = Peak(samples, quarter * 2000, quarter * 2000 + 2000);
    EXPECT_LT(peak, previous) << "quarter " << quarter;
    // The bound is the level of a straight fall at the start of each quarter: 0.5, 0.375, 0.25 and
    // 0.125. The small allowance covers the release starting only after the attack.
    EXPECT_LE(peak, 0.5f * (1 - quarter / 4.0f) + 1e-3f) << "quarter " << quarter;
    previous = peak;
  }
  EXPECT_EQ(samples.back(), 0);
}

TEST(SynthesisedClip, ARecordsNoteObjectsReadWithTheirDefaults) {
  // Objects and the short array form may stand in one list, and the order of an object's keys does
  // not matter.
  const auto clip = nlohmann::json::parse(R"({"name": "N", "notes": [
      {"hz": 220, "seconds": 0.5, "wave": "triangle", "toHz": 440, "attackSeconds": 0.1, "releaseSeconds": 0.2},
      {"hz": 0, "seconds": 0.25}, {"seconds": 0.004, "hz": 880}, [440, 0.25],
      {"hz": 440, "seconds": 0.5, "releaseSeconds": 0.498}]})").get<SynthesisedClip>();
  ASSERT_EQ(clip.notes.size(), 5u);
  const auto& glide = clip.notes[0];
  EXPECT_EQ(glide.wave, Wave::Triangle);
  EXPECT_EQ(glide.toFrequencyHz, 440);
  EXPECT_EQ(glide.attackSeconds, 0.1);
  EXPECT_EQ(glide.releaseSeconds, 0.2);
  EXPECT_EQ(clip.notes[1].wave, Wave::Sine);
  // The note lasts 0.004 s, so the attack gets half of it.
  EXPECT_EQ(clip.notes[2].attackSeconds, 0.002);  // the default fades fit a short note
  EXPECT_EQ(clip.notes[3].releaseSeconds, SynthesisedClip::kFadeSeconds);
  // The release leaves 0.5 - 0.498 = 0.002 s. That difference is not exact in doubles, hence the
  // tolerance.
  EXPECT_NEAR(clip.notes[4].attackSeconds, 0.002, 1e-12);  // what the release leaves
}

// A record is outside data: anything that does not fit is one error naming the file, no clip.
TEST(SoundSettingsData, ARecordThatDoesNotFitIsRefusedNamingTheFile) {
  // Adds up to 31 s, to be refused for its length. The 1025 notes below last only about 10 s
  // together, so they test the number of notes instead.
  const std::string longClip = R"({"name": "Long", "notes": [[440, 10], [440, 10], [440, 10], [440, 1]]})";
  std::string manyNotes = R"({"name": "Many", "notes": [)";
  for (int i = 0; i < 1025; ++i) manyNotes += std::string(i ? "," : "") + "[440, 0.01]";
  manyNotes += "]}";
  // The cases go from the record's own members to a clip's fields and then to single notes. A
  // misspelt key such as "tohz" must be refused too, as ignoring it would silently drop the glide,
  // and fades of 0.6 s and 0.5 s do not fit a note of 1 s.
  const std::string cases[] = {
      R"([])",
      R"({"musicEnabled": 1})",
      R"({"tap": "Tap"})",
      R"({"tap": {"notes": [[440, 1]]}})",
      R"({"tap": {"name": "", "notes": [[440, 1]]}})",
      R"({"tap": {"name": "Tap", "notes": []}})",
      R"({"tap": {"name": "Tap", "notes": [[440]]}})",
      R"({"tap": {"name": "Tap", "notes": [[10, 1]]}})",
      R"({"tap": {"name": "Tap", "notes": [[440, 0]]}})",
      R"({"tap": {"name": "Tap", "notes": [[440, -1]]}})",
      R"({"tap": {"name": "Tap", "notes": [["440", 1]]}})",
      R"({"tap": {"name": "Tap", "notes": [[440, 1e308]]}})",
      R"({"tap": {"name": "Tap", "sampleRateHz": 1000000, "notes": [[440, 1]]}})",
      R"({"tap": {"name": "Tap", "sampleRateHz": 22050.5, "notes": [[440, 1]]}})",
      R"({"tap": {"name": "Tap", "volume": 2, "notes": [[440, 1]]}})",
      R"({"music": )" + longClip + "}",
      R"({"music": )" + manyNotes + "}",
      R"({"tap": {"name": "Tap", "notes": ["beep"]}})",
      R"({"tap": {"name": "Tap", "notes": [{"seconds": 1}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 1, "wave": "saw"}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 1, "wave": 2}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 1, "tohz": 880}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 1, "toHz": 30000}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 0, "seconds": 1, "toHz": 440}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 1, "attackSeconds": -0.1}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 1, "attackSeconds": 0.6, "releaseSeconds": 0.5}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": 440, "seconds": 0, "wave": "noise"}]}})",
      R"({"tap": {"name": "Tap", "notes": [{"hz": "440", "seconds": 1}]}})",
  };
  for (const auto& json : cases) {
    SCOPED_TRACE(json.substr(0, 80));
    // A new folder and Resources for each case, so nothing read for an earlier one can answer.
    engine::testing::TempFolder temp;
    temp.Write("Settings/SoundSettingsData.json", json);
    engine::Resources resources(temp.Path());
    // Only a ResourceError is caught; an exception of another type leaves the test body and fails
    // it.
    try {
      engine::LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData");
      ADD_FAILURE() << "read";
    } catch (const engine::ResourceError& error) {
      EXPECT_NE(std::string(error.what()).find("SoundSettingsData"), std::string::npos) << error.what();
    }
  }
}

TEST(SoundSettingsData, LeftOutMembersKeepTheirDefaults) {
  engine::testing::TempFolder temp;
  // The music is null and the tap is absent; both must end up as no clip, without an error.
  temp.Write("Settings/SoundSettingsData.json", R"({"soundEnabled": false, "music": null})");
  engine::Resources resources(temp.Path());
  const auto data = engine::LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData");
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->musicEnabled);
  EXPECT_FALSE(data->soundEnabled);
  EXPECT_TRUE(data->vibrationsEnabled);
  EXPECT_FALSE(data->music);
  EXPECT_FALSE(data->tap);
}

}  // namespace
}  // namespace sounds
