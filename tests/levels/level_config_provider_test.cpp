/*
 * Checks that ILevelConfigProvider finds a LevelConfig by its exact level id among the records of
 * LevelBasedConfigs, and throws when there is none. The tests compare its answers with the very
 * config object bound in the fixture.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "levels/level_based_configs.h"
#include "levels/level_config_provider.h"

namespace levels {
namespace {

std::shared_ptr<LevelConfig> Record(const char* levelId, const char* areaId) {
  auto record = std::make_shared<LevelConfig>();
  record->LevelId = levelId;
  record->AreaId = areaId;
  return record;
}

class LevelConfigProviderTest : public ::testing::Test {
 protected:
  LevelConfigProviderTest() {
    // Level_1 is there twice, so a lookup that took the last match would return Area_C instead of
    // Area_A.
    configs->LevelConfigs = {Record("Level_1", "Area_A"), Record("Level_2", "Area_B"), Record("Level_1", "Area_C")};
    binder.Bind<LevelBasedConfigs>().ToValue(configs);
    binder.Bind<ILevelConfigProvider>().To<LevelConfigProvider>().ToSingleton();
  }
  const ILevelConfigProvider& provider() { return *binder.GetInstance<ILevelConfigProvider>(); }

  std::shared_ptr<LevelBasedConfigs> configs = std::make_shared<LevelBasedConfigs>();
  di::InjectionBinder binder;
};

TEST_F(LevelConfigProviderTest, ReturnsTheFirstRecordWithTheIdItself) {
  // Shared pointers compare by address, so a copy of the record with equal fields would fail here.
  EXPECT_EQ(provider().GetConfigFor("Level_1"), configs->LevelConfigs[0]);
  EXPECT_EQ(provider().GetConfigFor("Level_2"), configs->LevelConfigs[1]);
}

TEST_F(LevelConfigProviderTest, AnIdWithoutARecordIsAnArgumentError) {
  // Near misses in case and trailing space must not match. The id is appended to the message as
  // given, so the empty one leaves it ending in a space.
  for (const std::string id : {"level_1", "Level_3", "Level_1 ", ""}) {
    SCOPED_TRACE(id);
    EXPECT_THAT([&] { provider().GetConfigFor(id); },
                ::testing::ThrowsMessage<std::invalid_argument>(::testing::StrEq("Cannot find config for " + id)));
  }
}

}  // namespace
}  // namespace levels
