/*
 * Checks how a user id is made, encoded, stored and read back, and how a settings holder gets its
 * record when the injection binder builds it. The id tests first take the encoder and the byte
 * generator alone, then go through a storage bound in a binder over a preferences file in a
 * temporary folder, where a second Preferences on the same path shows what reached the disk. The
 * settings tests work the same way with a resources folder and count the calls of OnLoaded.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/di/injection_binder.h"
#include "core/services/inspector_settings.h"
#include "core/services/universal_user_id_storage.h"
#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace core {
namespace {

TEST(UniversalUserId, EncodesTheFirstFifteenBytesInBase64AfterAU) {
  std::array<std::uint8_t, 16> bytes{};
  // Multiples of 17 give bytes of two equal hex digits, up to ff in the sixteenth, which leaves no
  // trace in the text: fifteen bytes are 120 bits, so exactly 20 characters without padding, 21
  // with the leading u.
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(i * 17);
  // 00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee in standard Base64.
  EXPECT_EQ(EncodeUserId(bytes), "uABEiM0RVZneImaq7zN3u");
}

TEST(UniversalUserId, NewGuidsAreVersionFourWithTheStandardVariant) {
  for (int i = 0; i < 20; ++i) {
    const auto bytes = NewGuidBytes();
    // The version falls in the high half of byte 7, not 6, when the third field is laid out low
    // byte first. Byte 8 starts with the variant bits 10, which read as 2.
    EXPECT_EQ(bytes[7] >> 4, 4);
    EXPECT_EQ(bytes[8] >> 6, 2);
  }
  EXPECT_NE(NewGuidBytes(), NewGuidBytes());
}

TEST(UniversalUserId, FirstRequestStoresAnIdThatLaterRunsReadBack) {
  engine::testing::TempFolder temp;
  const auto file = temp / "prefs.json";
  std::string first;
  {
    // These preferences and their binder end with the block, so the id read further down can only
    // come from the file.
    engine::Preferences preferences(file);
    di::InjectionBinder binder;
    binder.Bind<engine::Preferences>().ToValue(preferences);
    binder.Bind<IUniversalUserIdStorage>().To<PreferencesUniversalUserIdStorage>().ToSingleton();
    first = binder.GetInstance<IUniversalUserIdStorage>()->Uuid();
  }
  EXPECT_EQ(first.size(), 21u);
  EXPECT_EQ(first[0], 'u');
  engine::Preferences reopened(file);  // flushed at once, without a quit
  EXPECT_EQ(reopened.GetString("quillaran.core.uuid"), first);
  di::InjectionBinder binder;
  binder.Bind<engine::Preferences>().ToValue(reopened);
  binder.Bind<PreferencesUniversalUserIdStorage>().ToSingleton();
  EXPECT_EQ(binder.GetInstance<PreferencesUniversalUserIdStorage>()->Uuid(), first);
}

// A stored value the game cannot use as an id is replaced, with a warning, and the new id kept.
TEST(UniversalUserId, AStoredValueThatIsNoTextOrEmptyIsReplacedByANewId) {
  struct Case {
    const char* name;
    std::function<void(engine::Preferences&)> store;
  };
  const Case cases[] = {
      {"a number", [](engine::Preferences& p) { p.SetInt("quillaran.core.uuid", 42); }},
      {"a fraction", [](engine::Preferences& p) { p.SetFloat("quillaran.core.uuid", 0.5f); }},
      {"empty text", [](engine::Preferences& p) { p.SetString("quillaran.core.uuid", ""); }},
  };
  for (const auto& c : cases) {
    engine::testing::TempFolder temp;
    engine::ScopedLogCapture log;
    engine::Preferences preferences(temp / "prefs.json");
    c.store(preferences);
    di::InjectionBinder binder;
    binder.Bind<engine::Preferences>().ToValue(preferences);
    binder.Bind<PreferencesUniversalUserIdStorage>().ToSingleton();
    const std::string id = binder.GetInstance<PreferencesUniversalUserIdStorage>()->Uuid();
    EXPECT_EQ(id.size(), 21u) << c.name;
    // A second Preferences on the same path reads the file, so the new id must have replaced the
    // bad value on disk and not just in memory.
    EXPECT_EQ(engine::Preferences(temp / "prefs.json").GetString("quillaran.core.uuid"), id) << c.name;
    // The whole list is compared, so a repeated warning fails the test too.
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "The stored user id under quillaran.core.uuid is not a text or is empty; making a new one"})
        << c.name;
  }
}

struct SoundSettingsData {
  float musicVolume = 0;
};
// at() throws when the member is missing, so a record without musicVolume is an error and not a
// silent 0.
void from_json(const nlohmann::json& json, SoundSettingsData& data) { json.at("musicVolume").get_to(data.musicVolume); }

struct SoundSettings : InspectorSettings<SoundSettingsData> {
  int loaded = 0;
  void OnLoaded() override { ++loaded; }
};

TEST(InspectorSettings, LoadsTheRecordNamedAfterItsDataType) {
  engine::testing::TempFolder temp;
  // The file is named after SoundSettingsData, the template argument, and not after the holder
  // SoundSettings.
  temp.Write("Settings/SoundSettingsData.json", R"({"musicVolume": 0.5})");
  engine::Resources resources(temp.Path());
  di::InjectionBinder binder;
  binder.Bind<engine::Resources>().ToValue(resources);
  binder.Bind<SoundSettings>().ToSingleton();
  auto settings = binder.GetInstance<SoundSettings>();
  ASSERT_TRUE(settings->Data());
  EXPECT_FLOAT_EQ(settings->Data()->musicVolume, 0.5f);
  EXPECT_EQ(settings->loaded, 1);
}

TEST(InspectorSettings, MissingRecordIsLoggedAndOnLoadedNotCalled) {
  engine::ScopedLogCapture log;
  engine::testing::TempFolder temp;
  engine::Resources resources(temp.Path());
  di::InjectionBinder binder;
  binder.Bind<engine::Resources>().ToValue(resources);
  binder.Bind<SoundSettings>().ToSingleton();
  auto settings = binder.GetInstance<SoundSettings>();
  EXPECT_FALSE(settings->Data());
  EXPECT_EQ(settings->loaded, 0);
  EXPECT_TRUE(log->Contains("Error while loading settings from path Settings/SoundSettingsData"));
}

}  // namespace
}  // namespace core
