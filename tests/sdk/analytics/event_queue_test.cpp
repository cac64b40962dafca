/*
 * Exercises a queue of JSON lines that lives both in memory and in a file: records are appended,
 * read back by a later queue on the same path, offered oldest first in batches, removed up to a
 * mark, and cleared from the file by a rewrite. Between them the tests compare two views, what
 * Oldest offers and which lines the file holds. The order of calls matters: Oldest offers nothing
 * until LoadExisting has run, and after RemoveThrough the file needs a Compact before it matches
 * the memory again.
 */
#include "sdk/analytics/event_queue.h"

#include <filesystem>
#include <fstream>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/platform/persistent_data_written.h"
#include "tests/sdk/analytics/analytics_fixture.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The number is the id, so order, gaps and doubles show in a comparison. With one digit a record
// is 25 bytes long, which the byte limits below build on.
std::string Record(int n) { return R"({"id":")" + std::to_string(n) + R"(","type":"event"})"; }

// A file that cannot be opened gives an empty list, just as an empty file does, and a last line
// without its newline still counts as a line.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches a part of the text, so other warnings in the same capture do not disturb the count.
int CountWarnings(const engine::ScopedLogCapture& log, const std::string& part) {
  int count = 0;
  for (const auto& text : log->Texts(engine::LogLevel::Warning))
    if (text.find(part) != std::string::npos) ++count;
  return count;
}

class EventQueueTest : public AnalyticsTest {
 protected:
  std::filesystem::path file() const { return folder / "analytics" / "test_events.jsonl"; }
};

// The first queue leaves its scope without a Compact, so the second one can find only what the
// appends themselves wrote.
TEST_F(EventQueueTest, AnAppendIsInTheFileWhenItReturnsAndANewQueueReadsItBack) {
  {
    EventQueue queue(file());
    queue.LoadExisting();
    queue.Append(Record(1));
    queue.Append(Record(2));
    EXPECT_THAT(Lines(file()), ElementsAre(Record(1), Record(2))) << "written before Append returned";
  }  // the game is killed: nothing more is written
  EventQueue restarted(file());
  // Record 3 is in memory first and must still end up behind the two from the file; a load that
  // merely added to the end would give 3, 1, 2.
  restarted.Append(Record(3));  // before the old records are read
  restarted.LoadExisting();
  const auto batch = restarted.Oldest(10, 1 << 20);
  ASSERT_TRUE(batch);
  EXPECT_THAT(batch->records, ElementsAre(Record(1), Record(2), Record(3))) << "the old records come first";
}

// The page's copy of the data folder is refreshed on each write the folder's listeners hear of.
TEST_F(EventQueueTest, EachAppendTellsTheDataFoldersWriteListenersOnceItIsInTheFile) {
  EventQueue queue(file());
  queue.LoadExisting();
  std::vector<std::size_t> linesWhenTold;
  // The listener reads the file from inside the callback, so the counts 1 and 2 show that each
  // line was already there. Telling before the write would give 0 and 1.
  const engine::PersistentDataWriteListener listener([&] { linesWhenTold.push_back(Lines(file()).size()); });
  queue.Append(Record(1));
  queue.Append(Record(2));
  EXPECT_THAT(linesWhenTold, ElementsAre(1u, 2u));
}

// In the file a record costs its 25 bytes and a newline, so the byte limit is 3 * 26 = 78 and ten
// one-digit records leave the last three. Three records at a limit of three lose nothing: the
// limit itself is still allowed.
TEST_F(EventQueueTest, PastItsLimitsTheOldestAreDroppedWithOneWarning) {
  engine::ScopedLogCapture log;
  const struct {
    EventQueueLimits limits;
    int appended;
    std::vector<std::string> kept;
    const char* name;
  } cases[] = {
      {{.maxRecords = 3}, 10, {Record(7), Record(8), Record(9)}, "by count"},
      {{.maxBytes = 3 * (Record(0).size() + 1)}, 10, {Record(7), Record(8), Record(9)}, "by bytes"},
      {{.maxRecords = 3}, 3, {Record(0), Record(1), Record(2)}, "just at the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    // The cases share one path, so a file left by the case before would be loaded into this queue.
    std::filesystem::remove(file());
    {
      EventQueue queue(file(), c.limits);
      queue.LoadExisting();
      for (int i = 0; i < c.appended; ++i) queue.Append(Record(i));
      EXPECT_EQ(queue.Oldest(100, 1 << 20)->records, c.kept);
      // Ten appends drop seven records but warn once; at the limit there is no warning.
      EXPECT_EQ(CountWarnings(log, "is full"), c.appended > 3 ? 1 : 0);
      queue.Compact();
    }
    EventQueue reread(file(), c.limits);
    reread.LoadExisting();
    EXPECT_EQ(reread.Oldest(100, 1 << 20)->records, c.kept);
  }
}

// The four counted lines are the plain text, the array, the overlong record and the one cut short.
// The empty line is passed over without being counted.
TEST_F(EventQueueTest, LinesThatAreNotRecordsAreSkippedWithOneWarningAndTheOthersKept) {
  engine::ScopedLogCapture log;
  const std::string overlong = R"({"id":")" + std::string(100'000, 'x') + R"("})";
  WriteFile(file(), Record(1) + "\nnot json\n[1,2]\n\n" + overlong + "\n" + Record(2) + "\n" + R"({"id":"cut sh)");
  EventQueue queue(file());
  queue.Append(Record(3));  // after the line a kill cut short: on a line of its own
  queue.LoadExisting();
  EXPECT_THAT(queue.Oldest(100, 1 << 20)->records, ElementsAre(Record(1), Record(2), Record(3)));
  EXPECT_EQ(CountWarnings(log, "unreadable lines"), 1);
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning).at(0), HasSubstr("Skipped 4 unreadable lines"));

  EXPECT_TRUE(queue.NeedsCompaction());
  queue.Compact();
  EXPECT_THAT(Lines(file()), ElementsAre(Record(1), Record(2), Record(3))) << "the rewrite leaves the bad lines out";
}

// The ids run from 0 to 199,999, so the newest hundred begin at 199,900. The 199,900 dropped on
// the way share one warning.
TEST_F(EventQueueTest, AHugeFileIsReadInOnePassWithinTheLimits) {
  std::string text;
  for (int i = 0; i < 200'000; ++i) (text += Record(i)) += '\n';
  WriteFile(file(), text);
  engine::ScopedLogCapture log;
  EventQueue queue(file(), {.maxRecords = 100});
  queue.LoadExisting();
  EXPECT_EQ(queue.size(), 100u);
  EXPECT_EQ(queue.Oldest(1, 1 << 20)->records.at(0), Record(199'900));
  EXPECT_EQ(CountWarnings(log, "is full"), 1);
}

TEST_F(EventQueueTest, RecordsLeaveOnlyWhenRemovedAndTheRewriteKeepsThoseAppendedMeanwhile) {
  EventQueue queue(file());
  queue.LoadExisting();
  for (int i = 0; i < 5; ++i) queue.Append(Record(i));
  const auto batch = queue.Oldest(3, 1 << 20);
  ASSERT_EQ(batch->records.size(), 3u);
  queue.Append(Record(5));  // while the batch is on its way
  EXPECT_EQ(queue.size(), 6u) << "taking a batch removes nothing";
  // The mark belongs to the batch, not to the queue's present end, so record 5, appended after the
  // batch was taken, stays: 0 to 5 less 0 to 2 leaves 3, 4 and 5.
  queue.RemoveThrough(batch->last);
  EXPECT_THAT(queue.Oldest(10, 1 << 20)->records, ElementsAre(Record(3), Record(4), Record(5)));
  ASSERT_TRUE(queue.NeedsCompaction());
  queue.Compact();
  EXPECT_FALSE(queue.NeedsCompaction());
  queue.Append(Record(6));  // to the new file
  EXPECT_THAT(Lines(file()), ElementsAre(Record(3), Record(4), Record(5), Record(6)));
}

// The game appends on the main thread while the pool rewrites the file: nothing is lost or doubled.
TEST_F(EventQueueTest, AppendsDuringCompactionsAllReachTheNewFileInOrder) {
  EventQueue queue(file());
  queue.LoadExisting();
  constexpr int kRecords = 3000;
  std::atomic<bool> appending{true};
  // Removes up to seven records and rewrites the file in a tight loop, so appends keep meeting a
  // rewrite under way.
  std::thread compactor([&] {
    while (appending) {
      if (const auto batch = queue.Oldest(7, 1 << 20)) queue.RemoveThrough(batch->last);
      queue.Compact();
    }
  });
  for (int i = 0; i < kRecords; ++i) queue.Append(Record(i));
  appending = false;
  // The join lets a last rewrite end before the file is read; from here on nothing changes it.
  compactor.join();
  const auto kept = queue.Oldest(kRecords, 1 << 30);
  const auto lines = Lines(file());
  // Guards the iterator arithmetic below: with fewer lines than kept records it would point before
  // the first line. An emptied queue gives no batch, hence the zero.
  ASSERT_GE(lines.size(), kept ? kept->records.size() : 0u);
  // The file holds the records still kept, after any the last rewrite had not yet seen removed.
  const std::vector<std::string> tail(lines.end() - static_cast<std::ptrdiff_t>(kept ? kept->records.size() : 0),
                                      lines.end());
  EXPECT_EQ(tail, kept ? kept->records : std::vector<std::string>{});
  if (!lines.empty()) {
    EXPECT_EQ(lines.back(), Record(kRecords - 1));
  }
  // Ids must rise strictly: a doubled record would be equal to its neighbour and a misplaced one
  // smaller. Gaps are fine, since removed records are missing.
  for (std::size_t i = 1; i < lines.size(); ++i)
    ASSERT_LT(std::stoi(nlohmann::json::parse(lines[i - 1])["id"].get<std::string>()),
              std::stoi(nlohmann::json::parse(lines[i])["id"].get<std::string>()));
}

// Two records of 25 bytes fill a bound of 50 exactly, so the bound is inclusive and counts no
// newlines. A bound of 1 still yields one record; otherwise a large record would block the queue
// for good.
TEST_F(EventQueueTest, ABatchKeepsToItsByteBoundButTakesOneRecordAlways) {
  EventQueue queue(file());
  queue.LoadExisting();
  EXPECT_FALSE(queue.Oldest(10, 100)) << "nothing queued";
  for (int i = 0; i < 4; ++i) queue.Append(Record(i));
  EXPECT_EQ(queue.Oldest(10, 2 * Record(0).size())->records.size(), 2u);
  EXPECT_EQ(queue.Oldest(10, 1)->records.size(), 1u);
}

// The record is 109 bytes long against a limit of 64. It must reach neither the memory nor the
// file.
TEST_F(EventQueueTest, ARecordOverTheRecordLimitIsRefusedWithAWarning) {
  engine::ScopedLogCapture log;
  EventQueue queue(file(), {.maxRecordBytes = 64});
  queue.LoadExisting();
  queue.Append(R"({"id":")" + std::string(100, 'x') + R"("})");
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_EQ(CountWarnings(log, "over the limit"), 1);
  EXPECT_TRUE(Lines(file()).empty());
}

TEST_F(EventQueueTest, AFolderThatTakesNoFilesKeepsTheRecordsInMemoryWithOneWarning) {
  // A plain file takes the folder's name, so the queue's path cannot be created below it.
  WriteFile(folder / "analytics", "a file where the folder should be");
  engine::ScopedLogCapture log;
  EventQueue queue(file());
  queue.LoadExisting();
  for (int i = 0; i < 5; ++i) {
    queue.Append(Record(i));
    queue.Compact();
  }
  EXPECT_EQ(queue.size(), 5u) << "still offered for upload";
  EXPECT_EQ(CountWarnings(log, "Cannot write analytics records"), 1);
}

// Without LoadExisting even the record just appended is held back, since older ones may still be
// waiting in the file.
TEST_F(EventQueueTest, BeforeTheFileIsReadNothingIsOfferedForUpload) {
  WriteFile(file(), Record(1) + "\n");
  EventQueue queue(file());
  queue.Append(Record(2));
  EXPECT_FALSE(queue.Oldest(10, 1 << 20));
  EXPECT_FALSE(queue.NeedsCompaction());
}

}  // namespace
}  // namespace sdk
