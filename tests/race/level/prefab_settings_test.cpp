#include "race/level/prefab_settings.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/resource_error.h"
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
  folder.Write("Settings/PrefabSettingsData.json", R"({"player": "Riders/Player", "bots": ["Riders/Bot_1", "B"], "x": 1})");
  engine::Resources resources(folder.Path());
  const auto settings = LoadFrom(resources);
  ASSERT_TRUE(settings->Data());
  EXPECT_EQ(settings->Data()->player, "Riders/Player");
  EXPECT_EQ(settings->Data()->bots, (std::vector<std::string>{"Riders/Bot_1", "B"}));
}

TEST(PrefabSettingsTest, ARecordOfTheWrongShapeOrAboveItsLimitsIsAnErrorNamingItsFile) {
  const std::string longPath(PrefabSettingsData::kMaxPathLength + 1, 'p');
  std::string manyBots = R"({"player": "P", "bots": [)";
  for (std::size_t i = 0; i <= PrefabSettingsData::kMaxBots; ++i) manyBots += (i ? ",\"B\"" : "\"B\"");
  manyBots += "]}";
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
    try {
      LoadFrom(resources);
      ADD_FAILURE() << record.substr(0, 80) << " loaded";
    } catch (const engine::ResourceError& error) {
      EXPECT_NE(std::string(error.what()).find("PrefabSettingsData"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace race
