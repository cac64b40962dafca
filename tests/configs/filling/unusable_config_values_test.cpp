/*
 * Fills the game's configuration objects with one shipped text replaced by an unusable one and
 * checks how the game copes. GameConfigs connects two in-memory providers to a binder; Fill() must
 * succeed before Summary(), which flattens the values into one text so that two games can be
 * compared. The parameterised test breaks only the primary side and expects the summary of an
 * unbroken game and exactly one logged error. The last test breaks both sides and expects Fill()
 * to throw.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/interstitial_config.h"
#include "configs/filling/config_application.h"
#include "configs/filling/configurable_provider.h"
#include "configs/filling/property_fill_error.h"
#include "engine/log/capture.h"
#include "levels/level_based_configs.h"
#include "memory_config_provider.h"
#include "shipped_config_texts.h"
#include "tests/support/game_types.h"
#include "wallet/wallet_config.h"

namespace configs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The shipped texts with one of them replaced.
ConfigPairs ShippedWith(const std::string& key, const std::string& text) {
  // Works on a copy of its own and compares keys exactly. A key that matches nothing leaves the
  // texts as shipped, and the tests then fail for want of the error they expect.
  ConfigPairs texts = testing::ShippedConfigTexts();
  for (auto& [known, value] : texts)
    if (known == key) value = text;
  return texts;
}

// Every game configuration object filled from `primary`, falling back on `secondary`.
class GameConfigs {
 public:
  GameConfigs(ConfigPairs primaryTexts, ConfigPairs secondaryTexts)
      : primary(std::move(primaryTexts)), secondary(std::move(secondaryTexts)) {
    // The parameters have been moved from by now, so the binding is given the members. The game's
    // types are registered before the config application is bound.
    testing_support::RegisterGameTypes(binder);
    BindConfigApplication(binder, primary, secondary);
  }
  // Kept apart from the constructor so that a test can build the game first and catch only what
  // filling throws. The exception ends the loop, leaving later objects unfilled.
  void Fill() {
    for (const auto& configurable : binder.GetInstance<ConfigurableProvider>()->Configurables())
      binder.GetInstance<ConfigTypeFiller>()->Fill(configurable);
  }
  // What the game reads of them, as one text.
  std::string Summary() {
    // The pointers below are dereferenced unchecked, so this may be called only after Fill() has
    // returned normally. Lists enter the text by their size, not their entries.
    const auto levels = binder.GetInstance<levels::LevelBasedConfigs>();
    const auto& order = *levels->LevelsOrder;
    std::string summary = std::to_string(order.MainLevelsOrder.size()) + " main, cycling from " +
                          std::to_string(order.CyclingStartNumber) + "; loading " +
                          std::to_string(levels->LevelSettings->LevelLoadingDelay) + " s; " +
                          std::to_string(levels->LevelConfigs.size()) + " levels, " +
                          std::to_string(levels->Names.size()) + " names; ads from level " +
                          std::to_string(binder.GetInstance<ads::InterstitialConfig>()->General->LevelToShowAd) +
                          "; " + std::to_string(binder.GetInstance<wallet::WalletConfig>()->Defaults->Currencies.size()) +
                          " currencies";
    return summary;
  }

  // Declared before the binder, so the providers are ready when the constructor binds them and are
  // destroyed after it.
  testing::MemoryConfigProvider primary, secondary;
  di::InjectionBinder binder;
};

struct UnusableCase {
  const char* key;
  const char* remote;  // a remote text that reads as JSON but gives nothing the game can run with
  const char* logged = nullptr;  // the one error's start; the primary failure of the key unless given
};

class UnusableRemoteValueTest : public ::testing::TestWithParam<UnusableCase> {};

// The remote side can send anything: what the game cannot run with is a failed remote read.
TEST_P(UnusableRemoteValueTest, IsAFailedPrimaryReadAndTheShippedTextIsUsed) {
  // This reference game is filled before the log capture opens, so its messages cannot be counted
  // among those of the game under test.
  GameConfigs shipped(testing::ShippedConfigTexts(), testing::ShippedConfigTexts());
  shipped.Fill();
  engine::ScopedLogCapture log;
  GameConfigs game(ShippedWith(GetParam().key, GetParam().remote), testing::ShippedConfigTexts());
  game.Fill();

  EXPECT_EQ(game.Summary(), shipped.Summary());
  // A text such as "level_main" is read through the multi-config key "level_", and the error names
  // the key that was asked for, not the text's own.
  const std::string key = GetParam().key, readKey = key.starts_with("level_") ? "level_" : key;
  // The comma closes the key, so an error about a longer key with the same beginning does not
  // match.
  const std::string logged = GetParam().logged ? GetParam().logged
                                               : "Exception while applying primary config values for key " + readKey + ",";
  // ElementsAre with one matcher also demands exactly one error: falling back must not cause
  // further complaints.
  EXPECT_THAT(log->Texts(engine::LogLevel::Error), ElementsAre(StartsWith(logged)));
  EXPECT_THAT(log->Texts(engine::LogLevel::Exception), IsEmpty());
}

// Most cases fail alone: a start number of 2 with a single main level, a random start of 0, or a
// level with 0 characters. The two with a text of their own are usable alone but clash with
// another key: an order naming "nowhere", and level records that leave m2 without one. The index
// keeps test names unique where a key repeats, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Values, UnusableRemoteValueTest,
    ::testing::Values(UnusableCase{"levels_order", "null"}, UnusableCase{"levels_order", "{}"},
                      UnusableCase{"levels_order", R"({"TutorialLevelsOrder": ["t1"], "MainLevelsOrder": null})"},
                      UnusableCase{"levels_order", R"({"MainLevelsOrder": ["m1"], "CyclingEnabled": true,
                                                      "CyclingStartNumber": 2})"},
                      UnusableCase{"levels_order", R"({"MainLevelsOrder": ["m1", "m2"], "CyclingEnabled": true,
                                                      "RandomEnabled": true, "RandomStartNumber": 0})"},
                      UnusableCase{"levels_settings", "null"}, UnusableCase{"interstitial", "null"},
                      UnusableCase{"names", "null"}, UnusableCase{"names", "[]"},
                      UnusableCase{"wallet_defaults", "null"}, UnusableCase{"level_main", "[null]"},
                      UnusableCase{"level_main", R"([{"LevelId": "m1", "AreaId": "Area_3", "CharactersAmount": 0}])"},
                      UnusableCase{"levels_order", R"({"MainLevelsOrder": ["m1", "nowhere"]})",
                                   "Config values of levels::LevelBasedConfigs do not fit together: the level order "
                                   "names nowhere, which no level configuration has."},
                      UnusableCase{"level_main", R"([{"LevelId": "m1", "AreaId": "Area_3", "CharactersAmount": 4}])",
                                   "Config values of levels::LevelBasedConfigs do not fit together: the level order "
                                   "names m2, which no level configuration has."}),
    [](const auto& info) { return std::string(info.param.key) + "_" + std::to_string(info.index); });

TEST(UnusableShippedTextTest, IsOneErrorNamingTheKeyAndWhyBeforeAnythingUsesIt) {
  // The brace at column 22 comes where an array element or "]" should be, which gives the position
  // expected below. Both sides get this text, so the fallback fails as well.
  const ConfigPairs broken = ShippedWith("levels_order", R"({"MainLevelsOrder": [})");
  GameConfigs game(broken, broken);
  try {
    game.Fill();
    FAIL() << "filled";
  } catch (const RequiredConfigError& error) {
    // ASSERT guards the indexing below, which would be undefined on an empty list.
    ASSERT_EQ(error.keys().size(), 1u);
    EXPECT_EQ(error.keys()[0].key, "levels_order");
    EXPECT_FALSE(error.keys()[0].isMultiConfig);
    EXPECT_THAT(error.reason(), HasSubstr(R"(Config "levels_order" is not JSON: line 1, column 22)"));
  }
}

}  // namespace
}  // namespace configs
