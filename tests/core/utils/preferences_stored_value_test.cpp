/*
 * Checks a value kept as text in the preferences under a prefixed key, for booleans and for an
 * enumeration. Building one writes the default if the key is new, or else reads what is stored,
 * and then tells its action, if it has one; setting it writes the text and runs the action again.
 * The file stays untouched until the preferences are flushed, which one test shows by opening the
 * same file a second time.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/preferences_stored_value.h"
#include "engine/json/json_members.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/platform/temp_folder.h"

namespace core {

enum class Quality { Low, High };
// The unnamed parameter only selects the overload: a call with a Quality can find this function
// through the enumeration's namespace, so the two belong side by side.
constexpr std::array<engine::EnumName<Quality>, 2> EnumNames(Quality) {
  return {{{Quality::Low, "Low"}, {Quality::High, "High"}}};
}

namespace {

class StoredValueTest : public ::testing::Test {
 protected:
  engine::testing::TempFolder temp;
  engine::Preferences preferences{temp / "prefs.json"};
};

TEST_F(StoredValueTest, AFreshKeyStoresTheDefaultAndTellsItsActionOnce) {
  for (const bool byDefault : {true, false}) {
    SCOPED_TRACE(byDefault);
    // Without this the second pass would read back the True left by the first and never use its
    // own default of false.
    preferences.DeleteAll();
    std::vector<bool> heard;
    PreferencesStoredValue<bool> value(preferences, "music", [&](bool on) { heard.push_back(on); }, byDefault);
    EXPECT_EQ(value.FullKey(), "local:music");
    EXPECT_EQ(preferences.GetString("local:music"), byDefault ? "True" : "False");
    EXPECT_EQ(value.Value(), byDefault);
    EXPECT_EQ(heard, std::vector<bool>{byDefault});
  }
}

// Only the exact text "True" is on: whatever else is stored there reads as off, and stays stored.
TEST_F(StoredValueTest, AStoredBooleanIsTrueForExactlyTheTextTrue) {
  struct Case {
    const char* stored;
    bool value;
  };
  for (const Case c : {Case{"True", true}, Case{"False", false}, Case{"true", false}, Case{"TRUE", false},
                       Case{" True", false}, Case{"1", false}, Case{"", false}}) {
    SCOPED_TRACE(c.stored);
    preferences.SetString("local:sound", c.stored);
    std::vector<bool> heard;
    // The default is true, so each false in the table must come from the stored text and not from
    // a fallback.
    PreferencesStoredValue<bool> value(preferences, "sound", [&](bool on) { heard.push_back(on); }, true);
    EXPECT_EQ(value.Value(), c.value);
    EXPECT_EQ(heard, std::vector<bool>{c.value});
    EXPECT_EQ(preferences.GetString("local:sound"), c.stored);
  }
}

TEST_F(StoredValueTest, AValueOfAnotherKindUnderTheKeyReadsAsOff) {
  preferences.SetInt("local:sound", 1);
  // With a default of true, reading off shows that the number 1 neither counts as on nor lets the
  // default through.
  PreferencesStoredValue<bool> value(preferences, "sound", true);
  EXPECT_FALSE(value.Value());
}

TEST_F(StoredValueTest, SettingStoresTheTextAndRunsTheActionEachTime) {
  std::vector<bool> heard;
  PreferencesStoredValue<bool> value(preferences, "vibrations", [&](bool on) { heard.push_back(on); }, true);
  value.SetValue(false);
  EXPECT_EQ(preferences.GetString("local:vibrations"), "False");
  value.SetValue(false);
  value.SetValue(true);
  EXPECT_EQ(preferences.GetString("local:vibrations"), "True");
  // The first true comes from the construction, the other three from the SetValue calls; setting
  // false twice is told twice.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, false, true}));
  EXPECT_TRUE(value.Value());
}

TEST_F(StoredValueTest, SettingDoesNotFlushThePreferences) {
  PreferencesStoredValue<bool> value(preferences, "music", true);
  value.SetValue(false);
  // Another Preferences on the same path sees only the file, where not even the default written at
  // construction has arrived yet.
  EXPECT_FALSE(engine::Preferences(temp / "prefs.json").HasKey("local:music"));
  preferences.Flush();
  EXPECT_EQ(engine::Preferences(temp / "prefs.json").GetString("local:music"), "False");
}

TEST_F(StoredValueTest, AnEnumerationIsStoredByTheNameOfItsMember) {
  PreferencesStoredValue<Quality> fresh(preferences, "quality", Quality::High);
  EXPECT_EQ(preferences.GetString("local:quality"), "High");
  fresh.SetValue(Quality::Low);
  EXPECT_EQ(preferences.GetString("local:quality"), "Low");
  // The stored Low wins over the default High given here.
  EXPECT_EQ(PreferencesStoredValue<Quality>(preferences, "quality", Quality::High).Value(), Quality::Low);
  // A name no member has (a member renamed since) falls back to the default.
  preferences.SetString("local:quality", "Ultra");
  EXPECT_EQ(PreferencesStoredValue<Quality>(preferences, "quality", Quality::High).Value(), Quality::High);
}

}  // namespace
}  // namespace core
