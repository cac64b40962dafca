#include <string>

#include <gtest/gtest.h>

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
  engine::Resources resources(std::filesystem::path(VQ_SOURCE_ROOT) / "resources");
  const auto data = engine::LoadRecord<SoundSettingsData>(resources, "Settings/SoundSettingsData");
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->musicEnabled && data->soundEnabled && data->vibrationsEnabled);
  ASSERT_TRUE(data->music && data->tap);
  EXPECT_NEAR(data->music->lengthSeconds(), 8, 0.01);
  EXPECT_LT(data->tap->lengthSeconds(), 0.2f);
  EXPECT_EQ(data->music->channels(), 1);
}

TEST(SynthesisedClip, RendersItsNotesAtItsRateWithinItsVolume) {
  SynthesisedClip clip{"Beep", 8000, 0.5f, {{440, 0.5}, {0, 0.25}, {880, 0.25}}};
  const auto rendered = clip.Render();
  EXPECT_EQ(rendered->name(), "Beep");
  EXPECT_EQ(rendered->frequency(), 8000);
  EXPECT_EQ(rendered->samples().size(), 8000u);
  EXPECT_FLOAT_EQ(rendered->lengthSeconds(), 1);
  float peak = 0;
  for (const float sample : rendered->samples()) peak = std::max(peak, std::abs(sample));
  EXPECT_LE(peak, 0.5f);
  EXPECT_GT(peak, 0.45f);
  EXPECT_EQ(rendered->samples().front(), 0);  // notes fade in: no click at the start
  for (size_t i = 4000; i < 6000; ++i) ASSERT_EQ(rendered->samples()[i], 0) << "the rest at " << i;
}

// A record is outside data: anything that does not fit is one error naming the file, no clip.
TEST(SoundSettingsData, ARecordThatDoesNotFitIsRefusedNamingTheFile) {
  const std::string longClip = R"({"name": "Long", "notes": [[440, 10], [440, 10], [440, 10], [440, 1]]})";
  std::string manyNotes = R"({"name": "Many", "notes": [)";
  for (int i = 0; i < 1025; ++i) manyNotes += std::string(i ? "," : "") + "[440, 0.01]";
  manyNotes += "]}";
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
  };
  for (const auto& json : cases) {
    SCOPED_TRACE(json.substr(0, 80));
    engine::testing::TempFolder temp;
    temp.Write("Settings/SoundSettingsData.json", json);
    engine::Resources resources(temp.Path());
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
