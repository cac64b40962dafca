/*
 * Runs LocalSaveWorker against real files in a temporary folder and checks both the results it
 * returns and the files left behind. A write goes through a .tmp file, and the commit moves the
 * old save to .bak before the new one takes its place. The fixture covers ordinary writes and
 * reads, the parameterized test covers writes that must fail without harming the old save, and the
 * last tests call the static SafeCommitFile directly.
 */
#include "saves/io/local_save_worker.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/platform/persistent_data_written.h"
#include "tests/engine/platform/temp_folder.h"

namespace saves {
namespace {

using engine::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// The iterator range carries no terminating zero, so comparisons see exactly the characters of the
// text.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class LocalSaveWorkerTest : public ::testing::Test {
 protected:
  // The tests look at the folder straight after this call, so the commit must be finished once
  // Result() returns.
  bool Write(std::string_view text) { return worker.Write(Bytes(text), "").Result(); }
  std::optional<std::vector<std::uint8_t>> Read() { return worker.Read("").Result(); }
  std::optional<std::vector<std::uint8_t>> ReadBackup() { return worker.ReadBackup().Result(); }

  // Must stay declared before the worker, whose initializer uses the folder's path. Reverse
  // destruction also ends the worker before the folder object.
  TempFolder folder;
  LocalSaveWorker worker{folder / "save.dat"};
};

TEST_F(LocalSaveWorkerTest, NothingWrittenReadsAsNoSave) {
  // A missing file is an ordinary outcome, reported as an empty optional and not as an exception.
  EXPECT_EQ(Read(), std::nullopt);
  EXPECT_EQ(ReadBackup(), std::nullopt);
}

TEST_F(LocalSaveWorkerTest, FirstWriteCreatesTheSaveAndNoBackup) {
  ASSERT_TRUE(Write("first"));
  EXPECT_EQ(Read(), Bytes("first"));
  EXPECT_EQ(ReadBackup(), std::nullopt);
  EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST_F(LocalSaveWorkerTest, EachWriteKeepsThePreviousSaveAsTheBackup) {
  int commitsHeard = 0;
  // The listener holds a reference to the counter, so the counter is declared first and outlives
  // it.
  const engine::PersistentDataWriteListener listener([&] { ++commitsHeard; });
  for (const char* text : {"first", "second", "third"}) ASSERT_TRUE(Write(text));
  EXPECT_EQ(commitsHeard, 3);  // each commit once, as it is complete
  EXPECT_EQ(Read(), Bytes("third"));
  // Only one older save is kept: the third write replaces "first" in the backup with "second".
  EXPECT_EQ(ReadBackup(), Bytes("second"));
  EXPECT_THAT(folder.Names(), ElementsAre("save.dat", "save.dat.bak"));
}

// A commit cut off between its two moves leaves only the backup; the next write must not drop
// it before the new save is in place, or a crash in between would leave no save at all.
TEST_F(LocalSaveWorkerTest, WriteAfterAnInterruptedCommitKeepsTheOnlyCompleteSave) {
  // With save.dat absent, the backup is the only complete save, and the .tmp file is a leftover
  // that the next write must replace. Afterwards "previous" is still the backup, since there was
  // no current save to move over it.
  folder.Write("save.dat.bak", "previous");
  folder.Write("save.dat.tmp", "interrupted");
  ASSERT_TRUE(Write("next"));
  EXPECT_EQ(Read(), Bytes("next"));
  EXPECT_EQ(ReadBackup(), Bytes("previous"));
  EXPECT_THAT(folder.Names(), ElementsAre("save.dat", "save.dat.bak"));
}

TEST_F(LocalSaveWorkerTest, AFolderInTheFilesPlaceFailsTheRead) {
  std::filesystem::create_directories(folder / "save.dat");
  // Read itself stands outside the EXPECT_THROW, so the error has to be carried in the returned
  // object and surface only from Result().
  auto read = worker.Read("");
  EXPECT_THROW(read.Result(), std::filesystem::filesystem_error);
}

struct FailingWrite {
  const char* name;
  const char* saveFile;                      // relative to the test folder
  // Receives the test folder and damages it so that the next write cannot succeed.
  std::function<void(const TempFolder&)> breakIt;  // after a first save has been written
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailingWrite& failing, std::ostream* out) { *out << failing.name; }

class FailingWriteTest : public ::testing::TestWithParam<FailingWrite> {};

TEST_P(FailingWriteTest, ReportsFalseWithTheErrorAndKeepsThePreviousSave) {
  const FailingWrite& failing = GetParam();
  TempFolder folder;
  // The "data" folder has to exist for the first write. For a bare "save.dat" the parent is the
  // test folder itself, and creating it again does nothing.
  std::filesystem::create_directories((folder / failing.saveFile).parent_path());
  LocalSaveWorker worker(folder / failing.saveFile);
  ASSERT_TRUE(worker.Write(Bytes("kept"), "").Result());
  failing.breakIt(folder);
  // Capture and listener start after the successful first write and the damage, so the single log
  // entry and the zero commits below belong to the failing write alone.
  const engine::ScopedLogCapture log;
  int commitsHeard = 0;
  const engine::PersistentDataWriteListener listener([&] { ++commitsHeard; });

  EXPECT_FALSE(worker.Write(Bytes("lost"), "").Result());
  EXPECT_EQ(commitsHeard, 0);

  const auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Exception);
  EXPECT_THAT(entries[0].text, HasSubstr(failing.saveFile));
  // FolderMissing deletes the save along with its folder, so there is nothing to compare in that
  // case. Where the save remains, the absent backup shows that the failed write did not leave it
  // moved aside.
  if (std::filesystem::exists(folder / failing.saveFile)) {
    EXPECT_EQ(worker.Read("").Result(), Bytes("kept"));
    EXPECT_EQ(worker.ReadBackup().Result(), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LocalSaveWorker, FailingWriteTest,
    ::testing::Values(
        FailingWrite{"FolderMissing", "data/save.dat",
                     [](const TempFolder& folder) { std::filesystem::remove_all(folder / "data"); }},
        FailingWrite{"FolderInTheTempFilesPlace", "save.dat",
                     [](const TempFolder& folder) {
                       // The inner folder keeps save.dat.tmp from being empty, so a plain remove
                       // cannot clear it out of the way and the temporary file cannot be opened.
                       std::filesystem::create_directories(folder / "save.dat.tmp" / "inside");
                     }}),
    [](const ::testing::TestParamInfo<FailingWrite>& info) { return std::string(info.param.name); });

TEST(SafeCommitFile, EmptyNamesAreArgumentErrors) {
  struct Case {
    const char* source;
    const char* destination;
    const char* error;
  };
  for (const Case& c : {Case{"", "save.dat", "sourceFileName is null"},
                        Case{"save.dat.tmp", "", "destinationFileName is null"}}) {
    // EXPECT_THROW would check only the type; catching the exception here lets the message be
    // compared as well.
    try {
      LocalSaveWorker::SafeCommitFile(c.source, c.destination);
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST(SafeCommitFile, TheBackupGoesToTheGivenNameOrBesideTheDestination) {
  struct Case {
    const char* backup;
    const char* expected;
  };
  // An empty backup name means the destination's name plus ".bak"; a given name is used as it is.
  for (const Case& c : {Case{"", "save.dat.bak"}, Case{"old.dat", "old.dat"}}) {
    TempFolder folder;
    folder.Write("save.dat", "previous");
    folder.Write("new.tmp", "next");
    // An empty name has to be passed as an empty path, because joining it to the folder would give
    // a path that is not empty.
    LocalSaveWorker::SafeCommitFile(folder / "new.tmp", folder / "save.dat", c.backup[0] ? folder / c.backup : "");
    EXPECT_EQ(folder.Read("save.dat"), "next");
    EXPECT_EQ(folder.Read(c.expected), "previous");
    // The order is left open because "old.dat" sorts before "save.dat" while "save.dat.bak" sorts
    // after it. The exact list also shows that new.tmp was moved, not copied.
    EXPECT_THAT(folder.Names(), UnorderedElementsAre(c.expected, "save.dat")) << c.expected;
  }
}

TEST(SafeCommitFile, AFailedFinalMoveRestoresTheDestination) {
  TempFolder folder;
  folder.Write("save.dat", "previous");
  // The source does not exist, so the commit has to fail. The old bytes must then be back under
  // their own name, with no .bak left beside them.
  EXPECT_THROW(LocalSaveWorker::SafeCommitFile(folder / "missing.tmp", folder / "save.dat"),
               std::filesystem::filesystem_error);
  EXPECT_EQ(folder.Read("save.dat"), "previous");
  EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

}  // namespace
}  // namespace saves
