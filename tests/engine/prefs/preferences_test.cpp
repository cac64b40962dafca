/*
 * Drives the preference store through sets, flushes and reopened files: opening a second store on
 * the same path stands for a restart, so what it returns should have come from disk. Other tests
 * damage, block or replace the file behind the store's back, then check three things together:
 * what Flush reports, what is left on disk and what is still held in memory. The fixture gives
 * each test its own temporary folder and log capture, which is why exact file lists and exact log
 * counts can be asserted.
 */
#include "engine/prefs/preferences.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/capture.h"
#include "engine/platform/persistent_data_written.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TempFolder;

class PreferencesTest : public ::testing::Test {
 protected:
  TempFolder temp;
  // Built from `temp`, so it must stay declared after it: members are initialised in declaration
  // order.
  const std::filesystem::path file = temp / "prefs.json";
  ScopedLogCapture capture;
};

TEST_F(PreferencesTest, EveryKindSurvivesARestartAsItsOwnKind) {
  // Reading a decimal as a double and then narrowing it to float rounds twice and can land on a
  // neighbouring float. The exact comparison after the restart would catch that.
  constexpr float kRoundsBadlyThroughDouble = 7.038531e-26f;
  {
    Preferences prefs(file);
    prefs.SetInt("coins", 1250);
    prefs.SetInt("lowest", std::numeric_limits<int>::min());
    prefs.SetFloat("musicVolume", 0.1f);
    prefs.SetFloat("whole", 3.0f);
    prefs.SetFloat("tiny", kRoundsBadlyThroughDouble);
    prefs.SetString("name", "Hörbert <color=red>");
    prefs.SetString("", "");
    ASSERT_TRUE(prefs.Flush());
  }
  const Preferences prefs(file);
  EXPECT_EQ(prefs.GetInt("coins"), 1250);
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetFloat("musicVolume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
  EXPECT_EQ(prefs.GetFloat("tiny"), kRoundsBadlyThroughDouble);
  EXPECT_EQ(prefs.GetString("name"), "Hörbert <color=red>");
  EXPECT_TRUE(prefs.HasKey(""));

  const auto json = nlohmann::json::parse(temp.Read("prefs.json"));
  EXPECT_TRUE(json["coins"].is_number_integer());
  EXPECT_TRUE(json["whole"].is_number_float());
  // "3.0" keeps its decimal point so that a whole float is not read back as an int. The comma
  // straight after 0.1 rules out further digits, such as the 0.10000000149 that 0.1f becomes when
  // widened to double.
  EXPECT_THAT(temp.Read("prefs.json"),
              ::testing::AllOf(HasSubstr("\"whole\": 3.0"), HasSubstr("\"musicVolume\": 0.1,")));
  EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(PreferencesTest, AnotherKindGivesTheDefaultAndSettingItReplaces) {
  Preferences prefs(file);
  prefs.SetInt("level", 4);
  prefs.SetFloat("volume", 0.5f);
  // A string of digits is still a string: GetInt("count", 3) gives 3, not 12.
  prefs.SetString("count", "12");
  EXPECT_EQ(prefs.GetFloat("level", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("level", "none"), "none");
  EXPECT_EQ(prefs.GetInt("volume", 7), 7);
  EXPECT_EQ(prefs.GetInt("count", 3), 3);
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.GetString("missing"), "");

  // A key holds one kind at a time. Setting a string drops the int 4, so after the restart GetInt
  // falls back to -1.
  prefs.SetString("level", "four");
  ASSERT_TRUE(prefs.Flush());
  const Preferences restarted(file);
  EXPECT_EQ(restarted.GetInt("level", -1), -1);
  EXPECT_EQ(restarted.GetString("level"), "four");
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
  {
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Flush());
    prefs.DeleteKey("a");
    // Deleting a key that was never set must be harmless, and the flush after it must still
    // succeed.
    prefs.DeleteKey("never set");
    ASSERT_TRUE(prefs.Flush());
  }
  {
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Flush());
  }
  EXPECT_FALSE(Preferences(file).HasKey("b"));
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
  Preferences prefs(file);
  EXPECT_FALSE(prefs.HasKey("coins"));
  EXPECT_TRUE(prefs.Flush());
  // Clearing a store that is already empty counts as no change, so the next Flush succeeds without
  // creating a file.
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Flush());
  EXPECT_TRUE(temp.Names().empty());
  EXPECT_TRUE(capture->Entries().empty());
}

TEST_F(PreferencesTest, FlushWritesOnlyWhenSomethingChanged) {
  Preferences prefs(file);
  prefs.SetInt("coins", 5);
  ASSERT_TRUE(prefs.Flush());
  // The marker goes in behind the open store's back. If it survives a Flush, that Flush did not
  // touch the file.
  temp.Write("prefs.json", "{\"marker\": 1}");  // a rewrite would replace this

  prefs.SetInt("coins", 5);  // the same value is no change
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(temp.Read("prefs.json"), "{\"marker\": 1}");

  prefs.SetInt("coins", 6);
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Preferences(file).GetInt("coins"), 6);
}

TEST_F(PreferencesTest, EachFlushThatWritesIsHeardOnceAndOnlyThen) {
  int heard = 0;
  const PersistentDataWriteListener listener([&] { ++heard; });
  Preferences prefs(file);
  EXPECT_TRUE(prefs.Flush());  // nothing changed, nothing written
  EXPECT_EQ(heard, 0);
  prefs.SetInt("coins", 5);
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(heard, 1);

  // The folder takes the path of the staged copy, and the entry inside keeps it from being removed
  // as an empty folder would be.
  std::filesystem::create_directories(temp / "prefs.json.tmp" / "blocker");
  prefs.SetInt("coins", 6);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(heard, 1);  // a failed write is no new data
  std::filesystem::remove_all(temp / "prefs.json.tmp");
  // No setter runs between the failed Flush and this one, so the failure must have left the change
  // pending. The listener count goes from 1 to 2 here.
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(heard, 2);
}

TEST_F(PreferencesTest, FlushReplacesTheFileWholeAndLeavesNoTempFile) {
  // A stale staged copy must neither block the next Flush nor outlive it; the folder ends up
  // holding prefs.json alone.
  temp.Write("prefs.json.tmp", "left by a crash");
  Preferences prefs(file);
  prefs.SetString("name", "Ann");
  ASSERT_TRUE(prefs.Flush());
  EXPECT_THAT(temp.Names(), ElementsAre("prefs.json"));
  EXPECT_EQ(nlohmann::json::parse(temp.Read("prefs.json")), nlohmann::json({{"name", "Ann"}}));
}

TEST_F(PreferencesTest, FailedFlushKeepsTheOldFileWholeAndTheValuesForARetry) {
  {
    Preferences prefs(file);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Flush());
  }
  const std::string before = temp.Read("prefs.json");
  // A folder in the way of the staged copy makes the write fail, even for root.
  std::filesystem::create_directories(temp / "prefs.json.tmp" / "blocker");

  Preferences prefs(file);
  prefs.SetInt("coins", 2);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(temp.Read("prefs.json"), before);
  EXPECT_EQ(prefs.GetInt("coins"), 2);
  // One failed Flush logs one error. The ASSERT also guards the index into the list on the next
  // line.
  ASSERT_EQ(capture->Texts(LogLevel::Error).size(), 1u);
  EXPECT_THAT(capture->Texts(LogLevel::Error)[0], HasSubstr(file.string()));

  std::filesystem::remove_all(temp / "prefs.json.tmp");
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Preferences(file).GetInt("coins"), 2);
}

TEST_F(PreferencesTest, FlushIntoAMissingFolderFailsUntilTheFolderExists) {
  const auto later = temp / "later" / "prefs.json";
  Preferences prefs(later);
  prefs.SetFloat("volume", 0.75f);
  // Flush does not create the missing parent folder. It fails, keeps the value, and succeeds once
  // the folder is there.
  EXPECT_FALSE(prefs.Flush());
  ASSERT_EQ(capture->Texts(LogLevel::Error).size(), 1u);
  EXPECT_THAT(capture->Texts(LogLevel::Error)[0], HasSubstr(later.string()));

  std::filesystem::create_directory(temp / "later");
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(Preferences(later).GetFloat("volume"), 0.75f);
}

TEST_F(PreferencesTest, DamagedStoreWarnsOnceStartsEmptyAndKeepsTheDamagedCopy) {
  // The damage ranges from cut-off JSON and a root that is not an object to value kinds the store
  // has no setter for and numbers out of range: 3000000000 exceeds the 32-bit int maximum of
  // 2147483647, and 1e39 exceeds the largest float, about 3.4e38.
  const std::vector<std::string> damaged = {
      "",
      "{\"coins\": 12",
      "[1, 2]",
      "{\"music\": true}",
      "{\"music\": null}",
      "{\"music\": [1]}",
      "{\"music\": {\"on\": 1}}",
      "{\"coins\": 3000000000}",
      "{\"coins\": -3000000000}",
      "{\"volume\": 1e39}",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // A new folder per case keeps the copy's name at ".damaged"; in a shared folder the second
    // case would get a numbered name.
    TempFolder folder;
    folder.Write("prefs.json", text);
    capture->Clear();

    const Preferences prefs(folder / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("coins") || prefs.HasKey("music") || prefs.HasKey("volume"));
    const auto warnings = capture->Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr((folder / "prefs.json").string()));
    // Counting entries of all levels shows that no error accompanies the warning.
    EXPECT_EQ(capture->Entries().size(), 1u);
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json.damaged"));
    EXPECT_EQ(folder.Read("prefs.json.damaged"), text);
  }
}

TEST_F(PreferencesTest, WarningSaysWhereTheDamageIs) {
  // Counting from 1, the third line has two spaces, "name" with its quotes in columns 3 to 8, the
  // colon in 9 and a space in 10, so the bare word starts at column 11.
  temp.Write("prefs.json", "{\n  \"coins\": 12,\n  \"name\": Ann\n}");
  const Preferences prefs(file);
  EXPECT_THAT(capture->Texts(LogLevel::Warning), ElementsAre(HasSubstr("line 3, column 11")));
}

TEST_F(PreferencesTest, LaterDamageNeverOverwritesAnEarlierDamagedCopy) {
  const std::vector<std::string> damaged = {"first", "second", "third"};
  for (const std::string& text : damaged) {
    // Overwrites the good file that the previous round flushed, so each round opens a newly
    // damaged store. The first copy has no number and the second gets ".2".
    temp.Write("prefs.json", text);
    Preferences prefs(file);
    prefs.SetInt("coins", 1);  // a fresh store is usable at once
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Preferences(file).GetInt("coins"), 1);
  }
  EXPECT_THAT(temp.Names(), ElementsAre("prefs.json", "prefs.json.damaged", "prefs.json.damaged.2",
                                        "prefs.json.damaged.3"));
  EXPECT_EQ(temp.Read("prefs.json.damaged"), "first");
  EXPECT_EQ(temp.Read("prefs.json.damaged.2"), "second");
  EXPECT_EQ(temp.Read("prefs.json.damaged.3"), "third");
  EXPECT_EQ(capture->Texts(LogLevel::Warning).size(), 3u);
}

TEST_F(PreferencesTest, UnreadableStoreIsSetAsideLikeADamagedOne) {
  // A folder at the store's path cannot be read as a file, but it can be renamed with its
  // contents, which frees the path for the Flush below.
  std::filesystem::create_directories(temp / "prefs.json" / "inside");
  Preferences prefs(file);
  EXPECT_THAT(capture->Texts(LogLevel::Warning), ElementsAre(HasSubstr(file.string())));
  EXPECT_TRUE(std::filesystem::is_directory(temp / "prefs.json.damaged" / "inside"));
  prefs.SetInt("coins", 1);
  EXPECT_TRUE(prefs.Flush());
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
  // 250 characters leave room for ".tmp" but not for ".damaged" in one file name.
  const auto longFile = temp / (std::string(245, 'p') + ".json");
  temp.Write(longFile.filename(), "not json");

  // The name has 245 + 5 = 250 characters. With ".tmp" it has 254, within the usual limit of 255,
  // but with ".damaged" it has 258. So the rename is what fails, while staging a new file would
  // have worked.
  Preferences prefs(longFile);
  EXPECT_EQ(capture->Texts(LogLevel::Warning).size(), 1u);
  prefs.SetInt("coins", 1);
  // Flush has to refuse here, because saving would destroy the sole copy of the damaged data. The
  // value set stays readable in memory.
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(temp.Read(longFile.filename()), "not json");
  EXPECT_THAT(capture->Texts(LogLevel::Error), ElementsAre(HasSubstr(longFile.string())));
  EXPECT_EQ(prefs.GetInt("coins"), 1);
}

// JSON has no literal for infinity or NaN, so the setter throws at once instead of leaving the
// failure to a later Flush. The refused value must not leave a key behind.
TEST_F(PreferencesTest, SetFloatRefusesValuesTheFileCannotHold) {
  Preferences prefs(file);
  for (const float value : {std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()})
    EXPECT_THROW(prefs.SetFloat("volume", value), std::invalid_argument) << value;
  EXPECT_FALSE(prefs.HasKey("volume"));
}

}  // namespace
}  // namespace engine
