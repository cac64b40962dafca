/*
 * Checks how the record with the riders' template paths is read. Valid records give the paths in
 * their order; records that are malformed or exceed the limits are logged as one error naming the
 * file and leave no data, without an exception reaching the caller.
 */
#include "race/level/prefab_settings.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "tests/core/services/load_settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace race {
namespace {

std::shared_ptr<PrefabSettings> LoadFrom(engine::Resources& resources) {
  return core::testing_support::LoadSettings<PrefabSettings>(resources);
}

TEST(PrefabSettingsTest, ReadsThePlayersAndTheBotsTemplatePaths) {
  engine::testing::TempFolder folder;
  // The unknown key x must not make the record invalid.
  folder.Write("Settings/PrefabSettingsData.json", R"({"player": "Riders/Player", "bots": ["Riders/Bot_1", "B"], "x": 1})");
  engine::Resources resources(folder.Path());
  const auto settings = LoadFrom(resources);
  ASSERT_TRUE(settings->Data());
  EXPECT_EQ(settings->Data()->player, "Riders/Player");
  EXPECT_EQ(settings->Data()->bots, (std::vector<std::string>{"Riders/Bot_1", "B"}));
}

TEST(PrefabSettingsTest, ARecordOfTheWrongShapeOrAboveItsLimitsIsOneErrorNamingItsFileAndNoData) {
  // One character over the limit, so a check that is off by one is caught.
  const std::string longPath(PrefabSettingsData::kMaxPathLength + 1, 'p');
  std::string manyBots = R"({"player": "P", "bots": [)";
  // The inclusive bound writes kMaxBots + 1 entries, one too many; the comma goes before each
  // entry except the first.
  for (std::size_t i = 0; i <= PrefabSettingsData::kMaxBots; ++i) manyBots += (i ? ",\"B\"" : "\"B\"");
  manyBots += "]}";
  // Covers missing keys, wrong types at each depth and both limits. The last record nests 100000
  // arrays, which would exhaust the stack of a parser that recurses without a depth limit.
  const std::string records[] = {
      R"({"bots": []})",
      R"({"player": "P"})",
      R"({"player": null, "bots": []})",
      R"({"player": 3, "bots": []})",
      R"({"player": "P", "bots": "B"})",
      R"({"player": "P", "bots": [["B"]]})",
      R"({"player": "P", "bots": [null]})",
      R"({"player": "P", "bots": {"B": 1}})",
      R"(["P", []])",
      R"("P")",
      R"({"player": ")" + longPath + R"(", "bots": []})",
      manyBots,
      std::string(100000, '[') + std::string(100000, ']'),
  };
  for (const std::string& record : records) {
    engine::testing::TempFolder folder;
    folder.Write("Settings/PrefabSettingsData.json", record);
    engine::Resources resources(folder.Path());
    // A fresh capture for each record keeps the count below to that record's own errors.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(LoadFrom(resources)->Data()) << record.substr(0, 80);
    const auto errors = log->Texts(engine::LogLevel::Error);
    // The messages show just the first 80 characters, as the last record is 200000 long.
    ASSERT_EQ(errors.size(), 1u) << record.substr(0, 80);
    EXPECT_NE(errors[0].find("Settings/PrefabSettingsData.json"), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace race
