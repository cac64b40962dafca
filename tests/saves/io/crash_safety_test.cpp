#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "saves/io/local_save_worker.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/saves/numbered_save.h"

extern char** environ;

namespace saves {
namespace {

using engine::testing::TempFolder;
using testing::MakeNumberedSave;
using testing::ReadNumberedSave;

// What the writer reported before it died: the last save it began and the last it finished.
struct WriterProgress {
  std::optional<std::uint64_t> begun;
  std::optional<std::uint64_t> done;
};

// Runs the writer for `lifetime`, kills it with SIGKILL and returns what it reported.
WriterProgress RunAndKill(const std::filesystem::path& file, std::uint64_t firstSequence,
                          std::chrono::microseconds lifetime) {
  int reports[2];
  if (::pipe(reports) != 0) throw std::runtime_error("cannot create a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, reports[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, reports[0]);
  std::string program = SAVE_WRITER_CHILD, path = file.string(), first = std::to_string(firstSequence);
  char* arguments[] = {program.data(), path.data(), first.data(), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(reports[1]);
  if (spawned != 0) {
    ::close(reports[0]);
    throw std::runtime_error("cannot start " + program);
  }

  // Wall time only picks the moment of the kill; nothing here depends on how long a save takes.
  std::this_thread::sleep_for(lifetime);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSIGNALED(status)) throw std::runtime_error("the writer stopped by itself: status " + std::to_string(status));

  std::string text;
  char buffer[4096];
  for (ssize_t count; (count = ::read(reports[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(count));
  ::close(reports[0]);
  WriterProgress progress;
  std::istringstream lines(text);
  char what = 0;
  std::uint64_t sequence = 0;
  while (lines >> what >> sequence) (what == 'B' ? progress.begun : progress.done) = sequence;
  return progress;
}

struct StartupRead {
  std::optional<std::uint64_t> sequence;
  bool fromBackup = false;
};

// What the next start would load: the save file, or its backup when the file is missing or not
// a complete save.
StartupRead ReadAtStartup(LocalSaveWorker& worker) {
  auto file = worker.Read("");
  if (const auto& bytes = file.Result(); bytes) {
    if (auto sequence = ReadNumberedSave(*bytes)) return {sequence, false};
  }
  auto backup = worker.ReadBackup();
  const auto& bytes = backup.Result();
  return {bytes ? ReadNumberedSave(*bytes) : std::nullopt, true};
}

TEST(SaveCrashSafety, AKilledWriterAlwaysLeavesTheNewOrThePreviousSaveComplete) {
  constexpr int kKills = 240;
  TempFolder folder;
  const auto file = folder / "save.dat";
  LocalSaveWorker worker(file);
  ASSERT_TRUE(worker.Write(MakeNumberedSave(0), "").Result());

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifetime(0, 15000);  // microseconds, start-up included

  std::uint64_t lastRead = 0, nextSequence = 1;
  int killedMidWrite = 0, backupReads = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const WriterProgress progress = RunAndKill(file, nextSequence, std::chrono::microseconds(lifetime(random)));
    const StartupRead read = ReadAtStartup(worker);
    ASSERT_TRUE(read.sequence.has_value()) << "no complete save after kill " << kill;

    // The save being written when the writer died, or the one before it.
    const std::uint64_t previous = progress.done.value_or(lastRead);
    const bool inProgress = progress.begun && progress.begun != progress.done;
    const bool acceptable = *read.sequence == previous || (inProgress && *read.sequence == *progress.begun);
    ASSERT_TRUE(acceptable) << "kill " << kill << " read save " << *read.sequence << ", previous " << previous
                            << ", in progress " << progress.begun.value_or(0);

    killedMidWrite += inProgress;
    backupReads += read.fromBackup;
    lastRead = *read.sequence;
    if (progress.begun) nextSequence = *progress.begun + 1;
  }
  RecordProperty("kills", kKills);
  RecordProperty("killed_mid_write", killedMidWrite);
  RecordProperty("read_from_backup", backupReads);
  std::printf("%d kills, %d during a write, %d starts read the backup\n", kKills, killedMidWrite, backupReads);
}

}  // namespace
}  // namespace saves
