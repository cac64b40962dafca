/*
 * Builds levels by number through the injected ILevelBuilder, from configuration records in memory
 * and area files in a temporary folder. A number picks an id from the tutorial order followed by
 * the main order, the id picks a record, and the record names the area to load. The tests cover
 * that path, the reuse of loaded areas, the tutorial flag written to the shared record, and the
 * error raised when a step fails.
 */
#include "levels/prefab_level_builder.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "engine/resources/resource_error.h"
#include "levels/area_template.h"
#include "levels/level_config_provider.h"
#include "tests/engine/platform/temp_folder.h"

namespace levels {
namespace {

// Levels over a folder of area files: tutorial "x", then the main list "x", "m1", "m2", "m3".
// "x" and "m1" share Area_A, "m2" names an area without a file, "m3" a malformed one.
class PrefabLevelBuilderTest : public ::testing::Test {
 protected:
  PrefabLevelBuilderTest() {
    WriteArea("Area_A");
    // The file is readable JSON, but its road has no points, so it fails on content and not for
    // being absent.
    folder.Write("Levels/Generated/Area_Bad.json", R"({"areaId": "Area_Bad", "roads": [{"points": [], "width": 8}]})");
    configs->LevelsOrder = std::make_shared<StraightLevelsOrder>();
    configs->LevelsOrder->TutorialLevelsOrder = {"x"};
    // Numbers start at 1 and run through both lists: 1 is the tutorial "x", 2 the main "x", 3
    // "m1", 4 "m2", 5 "m3" and 6 "zz", which gets no record below.
    configs->LevelsOrder->MainLevelsOrder = {"x", "m1", "m2", "m3", "zz"};
    for (const auto& [id, area] : {std::pair{"x", "Area_A"}, {"m1", "Area_A"}, {"m2", "Area_Missing"}, {"m3", "Area_Bad"}}) {
      auto config = std::make_shared<LevelConfig>();
      config->LevelId = id;
      config->AreaId = area;
      config->CharactersAmount = 3;
      configs->LevelConfigs.push_back(config);
    }
    binder.Bind<LevelBasedConfigs>().ToValue(configs);
    binder.Bind<ILevelConfigProvider>().To<LevelConfigProvider>().ToSingleton();
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<engine::World>().ToValue(world);
    // As a singleton, the same builder answers each builder() call, so what one build keeps is
    // there for the next.
    binder.Bind<ILevelBuilder>().To<PrefabLevelBuilder>().ToSingleton();
  }

  void WriteArea(const std::string& id) const {
    folder.Write("Levels/Generated/" + id + ".json",
                 R"({"areaId": ")" + id + R"(", "roads": [{"points": [[0, 0, 0], [0, 0, 20]], "width": 8}]})");
  }
  ILevelBuilder& builder() { return *binder.GetInstance<ILevelBuilder>(); }
  template <class Error>
  std::string FailureOf(int levelNumber) {
    try {
      // Only the expected error type is caught; another type escapes and fails the test, so the
      // type is checked along with the text.
      builder().BuildLevel(levelNumber);
    } catch (const Error& error) {
      return error.what();
    }
    return "no failure";
  }

  engine::testing::TempFolder folder;
  engine::Resources resources{folder / ""};
  engine::ManualClock clock;
  engine::World world{clock};
  // The binder is given this same object, so tests can compare a level's record by pointer with
  // the ones listed here.
  std::shared_ptr<LevelBasedConfigs> configs = std::make_shared<LevelBasedConfigs>();
  di::InjectionBinder binder;
};

TEST_F(PrefabLevelBuilderTest, ALevelIsItsOrdersConfigurationAndArea) {
  const Level level = builder().BuildLevel(3);
  EXPECT_EQ(level.LevelNumber(), 3);
  EXPECT_EQ(level.Config(), configs->LevelConfigs[1]);  // m1, the shared record itself
  ASSERT_NE(level.Area(), nullptr);
  EXPECT_EQ(level.Area()->AreaId(), "Area_A");
}

TEST_F(PrefabLevelBuilderTest, AnAreaIsLoadedOnceForEveryLevelThatNamesIt) {
  const auto first = builder().BuildLevel(1).Area();
  // With the file gone a second read would fail, so level 3 can only get Area_A from what building
  // level 1 left behind.
  std::filesystem::remove(folder / "Levels/Generated/Area_A.json");
  EXPECT_EQ(builder().BuildLevel(3).Area(), first);
}

TEST_F(PrefabLevelBuilderTest, TheSharedRecordTellsWhetherTheLevelBuiltLastWasATutorial) {
  // The flag has to be read before the next build: levels 1 and 2 return the same record, and
  // building level 2 sets it to false.
  EXPECT_TRUE(builder().BuildLevel(1).Config()->IsTutorial);
  const auto main = builder().BuildLevel(2).Config();  // "x" again, from the main list
  EXPECT_EQ(main, configs->LevelConfigs[0]);
  EXPECT_FALSE(main->IsTutorial);
}

TEST_F(PrefabLevelBuilderTest, LevelsThatCannotBeBuiltSayWhy) {
  EXPECT_EQ(FailureOf<std::invalid_argument>(4), "Area with id Area_Missing wasn't found");
  EXPECT_EQ(FailureOf<std::invalid_argument>(6), "Cannot find config for zz");
  const std::string malformed = FailureOf<engine::ResourceError>(5);
  // Only the part naming the file and the field is matched; the whole message is printed if it is
  // absent.
  EXPECT_NE(malformed.find("Levels/Generated/Area_Bad.json: roads[0].points"), std::string::npos) << malformed;
  // Level 4 failed above for want of this file. Building it now shows that a failed lookup is not
  // remembered.
  WriteArea("Area_Missing");  // nothing was cached for it
  EXPECT_EQ(builder().BuildLevel(4).Area()->AreaId(), "Area_Missing");
}

}  // namespace
}  // namespace levels
