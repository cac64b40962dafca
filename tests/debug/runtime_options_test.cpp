/*
 * Checks that a float option clamps its value, applies it through a callback and stores it under
 * its name, and that the registry treats options differently by build type. The fixture pairs a
 * preferences file in a temporary folder with a vector the callback appends to, so a test can
 * compare the held, applied and stored values. An option reaches the store only once Init has
 * given it one. The registry makes that call as an option is added, except in the release build.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "debug/runtime_options.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/platform/temp_folder.h"

namespace debug {
namespace {

class RuntimeOptionTest : public ::testing::Test {
 protected:
  // The callback appends through `this`, so an option must not be updated once its fixture is
  // gone.
  std::shared_ptr<RuntimeOption> Option(float defaultValue = 1) {
    return std::make_shared<RuntimeOption>("Time Scale", 0.0f, 2.0f, defaultValue, [this](float v) { applied.push_back(v); });
  }

  engine::testing::TempFolder folder;
  engine::Preferences preferences{folder / "prefs.json"};
  std::vector<float> applied;
};

TEST_F(RuntimeOptionTest, AValueIsHeldToTheRangeAppliedAndStoredUnderTheName) {
  struct Case {
    float given, kept;
  };
  // Infinity clamps to the upper bound like any large number, but NaN has no order to clamp by.
  // The row before it leaves 2, so the expected 1 is the default and not the value held before.
  const Case cases[] = {{0.5f, 0.5f}, {7, 2}, {-3, 0}, {std::numeric_limits<float>::infinity(), 2},
                        {std::numeric_limits<float>::quiet_NaN(), 1}};
  auto option = Option();
  option->Init(preferences);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    option->UpdateWith(c.given);
    EXPECT_EQ(option->Value(), c.kept);
    EXPECT_EQ(applied.back(), c.kept);
    EXPECT_EQ(preferences.GetFloat("Time Scale", -1), c.kept);
  }
}

TEST_F(RuntimeOptionTest, InitTakesTheStoredValueOrTheDefault) {
  Option(1.5f)->Init(preferences);
  EXPECT_EQ(applied.back(), 1.5f);
  preferences.SetFloat("Time Scale", 0.25f);
  Option()->Init(preferences);
  EXPECT_EQ(applied.back(), 0.25f);
  preferences.SetFloat("Time Scale", 40);  // a value from another version's wider range
  Option()->Init(preferences);
  EXPECT_EQ(applied.back(), 2);
  preferences.SetString("Time Scale", "fast");  // a key of another kind
  Option()->Init(preferences);
  EXPECT_EQ(applied.back(), 1);
}

TEST_F(RuntimeOptionTest, AnOptionWithoutAStoreStoresNothingAndABackwardRangeIsRefused) {
  // Init is left out on purpose here: the value still changes, but there is no store to write to.
  auto option = Option();
  option->UpdateWith(1.25f);
  EXPECT_EQ(option->Value(), 1.25f);
  EXPECT_FALSE(preferences.HasKey("Time Scale"));
  EXPECT_THROW(RuntimeOption("Backward", 2, 1, 1), std::invalid_argument);
}

// The registry in the release build and in the others.
class RuntimeOptionsTest : public RuntimeOptionTest {
 protected:
  std::shared_ptr<RuntimeOptions> Registry(core::BuildType type) {
    di::InjectionBinder binder;
    binder.Bind<core::CurrentBuild>().ToValue(std::make_shared<core::CurrentBuild>(core::CurrentBuild{type}));
    binder.Bind<engine::Preferences>().ToValue(preferences);
    binder.Bind<RuntimeOptions>().ToSingleton();
    return binder.GetInstance<RuntimeOptions>();
  }
};

TEST_F(RuntimeOptionsTest, TheReleaseBuildIgnoresEveryOption) {
  auto options = Registry(core::BuildType::Release);
  options->AddOption(Option());
  EXPECT_TRUE(options->Options().empty());
  EXPECT_TRUE(applied.empty());
  EXPECT_FALSE(preferences.HasKey("Time Scale"));
}

TEST_F(RuntimeOptionsTest, AnotherBuildKeepsTheOptionsInOrderAndInitialisesEach) {
  preferences.SetFloat("Time Scale", 0.5f);
  auto options = Registry(core::BuildType::Debug);
  options->AddOption(Option());
  options->AddOption(nullptr);
  options->AddOption(std::make_shared<RuntimeOption>("Save Dumps", 0.0f, 1.0f, 0.0f));
  // Three calls leave two options, because the null one is skipped.
  ASSERT_EQ(options->Options().size(), 2u);
  EXPECT_EQ(options->Options()[0]->Name(), "Time Scale");
  EXPECT_EQ(options->Options()[0]->Value(), 0.5f);
  // A single entry shows that the stored 0.5 is applied directly, without the default of 1 being
  // applied first.
  EXPECT_EQ(applied, std::vector<float>{0.5f});
  EXPECT_EQ(options->Options()[1]->Name(), "Save Dumps");
  // The fallback of -1 would come back if the key were missing, so adding an option also stores
  // its default.
  EXPECT_EQ(preferences.GetFloat("Save Dumps", -1), 0);
}

}  // namespace
}  // namespace debug
