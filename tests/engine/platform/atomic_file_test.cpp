/*
 * Runs WriteFileAtomically on real files in a fresh TempFolder: a replacement that succeeds, a
 * rename that fails and a parent folder that is missing. The first two also list the folder
 * afterwards, because a staged copy left behind would show up there as an extra name.
 */
#include "engine/platform/atomic_file.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(WriteFileAtomically, ReplacesTheTargetAndLeavesNoTempFile) {
  TempFolder temp;
  temp.Write("save.json", "old");
  WriteFileAtomically(temp / "save.json", "new contents");
  EXPECT_EQ(temp.Read("save.json"), "new contents");
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"save.json"});
}

TEST(WriteFileAtomically, FailedRenameNamesTheFileAndRemovesTheStagedCopy) {
  TempFolder temp;
  // A folder where the target goes: the staged file is written, then the rename fails.
  std::filesystem::create_directories(temp / "blocked.json" / "inside");
  const auto blocked = temp / "blocked.json";
  try {
    WriteFileAtomically(blocked, "new");
    FAIL() << "expected a failure";
  } catch (const std::filesystem::filesystem_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(blocked.string()));
  }
  // The directory in the way keeps its contents, so a failed write costs the caller nothing that
  // was there before.
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"blocked.json"});
}

TEST(WriteFileAtomically, MissingFolderIsAFailure) {
  TempFolder temp;
  EXPECT_THROW(WriteFileAtomically(temp / "gone" / "save.json", "x"),
               std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace engine
