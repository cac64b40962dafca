/*
 * Fills the game's configuration objects from the shipped config texts and checks that texts and
 * properties match up and that the values agree with each other. The fixture does the loading,
 * binding and filling in its member initialisers, so a test body starts with filled objects and a
 * log of how the filling went. The same texts serve as primary and secondary values, so a broken
 * text has no good copy to fall back on. Tests reach the objects through levelConfigs or the
 * binder.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/interstitial_config.h"
#include "configs/filling/config_application.h"
#include "configs/filling/configurable_provider.h"
#include "engine/log/capture.h"
#include "levels/level_based_configs.h"
#include "memory_config_provider.h"
#include "shipped_config_texts.h"
#include "tests/support/game_types.h"
#include "wallet/wallet_config.h"

namespace configs {
namespace {

using Texts = std::vector<std::string>;

// Every game configuration object filled from the shipped texts alone.
class ShippedConfigsTest : public ::testing::Test {
 protected:
  // The game's types are registered and the providers bound before the first GetInstance. The
  // level configs are fetched last, but the loop has filled them by then, as they are among the
  // configurables.
  std::shared_ptr<levels::LevelBasedConfigs> BindAndFill() {
    testing_support::RegisterGameTypes(binder);
    BindConfigApplication(binder, texts, texts);
    for (const auto& configurable : binder.GetInstance<ConfigurableProvider>()->Configurables())
      binder.GetInstance<ConfigTypeFiller>()->Fill(configurable);
    return binder.GetInstance<levels::LevelBasedConfigs>();
  }

  // The order matters: levelConfigs is initialised last because BindAndFill uses the members above
  // it, and the log comes first so that it hears the whole fill.
  engine::ScopedLogCapture log;
  const ConfigPairs shipped = testing::ShippedConfigTexts();
  testing::MemoryConfigProvider texts{shipped};
  di::InjectionBinder binder;
  const std::shared_ptr<levels::LevelBasedConfigs> levelConfigs = BindAndFill();
};

TEST_F(ShippedConfigsTest, EveryTextFillsItsPropertyAndEveryPropertyHasAText) {
  // A failed primary read is logged as Error and a property left unassigned as Exception, so both
  // must be empty for each property to have got its text.
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(log->Texts(engine::LogLevel::Exception).empty());

  std::vector<const ConfigPropertyInfo*> properties;
  // The pointers are used after this loop, so the property lists have to outlive the Configurable
  // objects they are reached through.
  for (const auto& configurable : binder.GetInstance<ConfigurableProvider>()->Configurables())
    for (const auto& property : configurable.configClass().properties()) properties.push_back(&property);
  for (const auto& [key, text] : shipped) {
    SCOPED_TRACE(key);
    // A multi-config property reads each key that begins with its own, as "level_" does
    // "level_main"; other properties need the exact key. A text that no property reads would be
    // dead data, for instance after a misspelt file name.
    const auto readsIt = [&](const ConfigPropertyInfo* property) {
      return property->attribute().IsMultiConfig ? key.starts_with(property->key()) : key == property->key();
    };
    EXPECT_TRUE(std::any_of(properties.begin(), properties.end(), readsIt)) << "no property reads this text";
  }
}

TEST_F(ShippedConfigsTest, TheLevelOrderPlaysTwoTutorialsThenCyclesTheMainListFromItsThirdLevel) {
  // ASSERT stops the test here on null, before the lines below dereference the pointer.
  ASSERT_NE(levelConfigs->LevelsOrder, nullptr);
  EXPECT_EQ(levelConfigs->LevelsOrder->TutorialLevelsOrder, (Texts{"t1", "t2"}));
  EXPECT_EQ(levelConfigs->LevelsOrder->MainLevelsOrder, (Texts{"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10"}));
  EXPECT_TRUE(levelConfigs->LevelsOrder->CyclingEnabled);
  EXPECT_EQ(levelConfigs->LevelsOrder->CyclingStartNumber, 3);
  EXPECT_FALSE(levelConfigs->LevelsOrder->RandomEnabled);

  ASSERT_NE(levelConfigs->LevelSettings, nullptr);
  EXPECT_FLOAT_EQ(levelConfigs->LevelSettings->LevelLoadingDelay, 0.5f);
  EXPECT_FLOAT_EQ(levelConfigs->LevelSettings->LevelEndDelay, 0.0f);
  EXPECT_FLOAT_EQ(levelConfigs->LevelSettings->LevelFailDelay, 1.5f);
  EXPECT_FLOAT_EQ(levelConfigs->LevelSettings->LevelCompleteDelay, 1.5f);
}

TEST_F(ShippedConfigsTest, EveryOrderedLevelHasOneRecordWithAnAreaOfItsOwn) {
  ASSERT_NE(levelConfigs->LevelsOrder, nullptr);
  const auto& order = *levelConfigs->LevelsOrder;
  std::set<std::string> ids, areas;
  for (const auto& level : levelConfigs->LevelConfigs) {
    ASSERT_NE(level, nullptr);
    SCOPED_TRACE(level->LevelId);
    // Counts how often a list names this level. Exactly one is asked for, so a level repeated
    // within its list fails.
    const auto listings = [&](const Texts& list) { return std::count(list.begin(), list.end(), level->LevelId); };
    const bool tutorial = listings(order.TutorialLevelsOrder) == 1;
    EXPECT_TRUE(tutorial || listings(order.MainLevelsOrder) == 1);
    EXPECT_EQ(level->IsTutorial, tutorial);
    if (tutorial) {
      EXPECT_EQ(level->CharactersAmount, 1);
    } else {
      EXPECT_GE(level->CharactersAmount, 4);
      EXPECT_LE(level->CharactersAmount, 6);
    }
    // insert reports false in second when the value is already there, which catches duplicates
    // while the sets are being built.
    EXPECT_TRUE(ids.insert(level->LevelId).second) << "a second record";
    EXPECT_TRUE(areas.insert(level->AreaId).second) << "an area shared with another level";
  }
  // The loop showed that each record is listed; equal totals show the reverse, that each listed
  // level has a record. A level in both lists would be counted twice on the right and once on the
  // left. Here it is 2 + 10 = 12, matching the twelve areas below.
  EXPECT_EQ(ids.size(), order.TutorialLevelsOrder.size() + order.MainLevelsOrder.size());
  EXPECT_EQ(areas, (std::set<std::string>{"Area_1", "Area_2", "Area_3", "Area_4", "Area_5", "Area_6", "Area_7",
                                          "Area_8", "Area_9", "Area_10", "Area_11", "Area_12"}));
}

TEST_F(ShippedConfigsTest, ThereAreTwentyOrMoreDistinctBotNames) {
  EXPECT_GE(levelConfigs->Names.size(), 20u);
  const std::set<std::string> distinct(levelConfigs->Names.begin(), levelConfigs->Names.end());
  // A set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(distinct.size(), levelConfigs->Names.size());
  EXPECT_EQ(distinct.count(""), 0u);
}

TEST_F(ShippedConfigsTest, InterstitialsStartAtLevelThreeAndTheWalletStartsEmpty) {
  const auto interstitial = binder.GetInstance<ads::InterstitialConfig>();
  ASSERT_NE(interstitial->General, nullptr);
  EXPECT_EQ(interstitial->General->LevelToShowAd, 3);
  // The log was opened before the fill, so it still holds messages written during it.
  EXPECT_TRUE(log->Contains("Level: 3"));

  const auto wallet = binder.GetInstance<wallet::WalletConfig>();
  // No starting currencies must come from a Defaults record that is present and has none, not from
  // a missing record.
  ASSERT_NE(wallet->Defaults, nullptr);
  EXPECT_TRUE(wallet->Defaults->Currencies.empty());
}

}  // namespace
}  // namespace configs
