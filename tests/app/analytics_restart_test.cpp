/*
 * Checks that queued analytics records survive a sudden death of the game, using the real
 * executable as a child process. The first run has no collector and is killed once its queue shows
 * a finished race; the queue files are then read as the expected set. A second run on the same
 * data folder uploads to a loopback collector and must exit by itself, after which the collector's
 * records are compared with that set and with what is still queued.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/analytics_files.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/loopback_http_server.h"

extern char** environ;

namespace vorpelquist {
namespace {

using testing::QueueFile;
using testing::ReadRecords;
using Clock = std::chrono::steady_clock;

// The built executable, its output sent nowhere; killed when the test lets go of it.
class GameProcess {
 public:
  // Taken by value because argv points into these strings, which must stay put until the spawn
  // returns; the program name is therefore inserted before any pointer is gathered.
  explicit GameProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VQ_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A failed spawn returns an error number, and pid -1 then marks that there is no child to wait
    // for or kill.
    if (posix_spawn(&pid, VQ_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  // Also ends the child when a failed ASSERT leaves the test early.
  ~GameProcess() {
    if (pid > 0) Kill();
  }

  bool started() const { return pid > 0; }

  // Its exit status once it has exited within `limit`; -1 when it had to be killed.
  int Wait(std::chrono::seconds limit) {
    const auto giveUpAt = Clock::now() + limit;
    while (Clock::now() < giveUpAt) {
      int status = 0;
      // With WNOHANG the call returns 0 while the child still runs. Once it is reaped its pid may
      // be reused, so it is forgotten at once; a child ended by a signal gives -1 as well.
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
  }

  // Needs a started child that has not been reaped: with pid -1, kill would signal every process
  // the user may signal. The blocking waitpid means the child is gone on return, so its files no
  // longer change.
  void Kill() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }

 private:
  pid_t pid = -1;
};

std::vector<std::string> GameArguments(const std::filesystem::path& data, const std::filesystem::path& resources,
                                       int levels) {
  return {"--headless", "--autoplay",  "--levels", std::to_string(levels), "--data-dir", data.string(),
          "--resources", resources.string()};
}

// A game killed mid-run by SIGKILL, then started again on its data folder with a collector:
// what the first run had queued arrives with what the second logs, each record once.
TEST(AnalyticsRestart, RecordsQueuedBeforeAKillReachTheCollectorAfterTheNextStart) {
  engine::testing::TempFolder folder;
  const auto data = folder.Path() / "data";
  const auto firebase = QueueFile(data, "firebase");
  std::vector<nlohmann::json> beforeKill;
  {
    // No collector: everything stays queued. Killed once a race has ended and been logged.
    GameProcess game(GameArguments(data, std::filesystem::path(VQ_SOURCE_ROOT) / "resources", 100));
    ASSERT_TRUE(game.started());
    const auto giveUpAt = Clock::now() + std::chrono::seconds(15);
    auto raceLogged = [&] {
      // The game may be writing during this read; a half-written last line is skipped and seen
      // whole on a later poll.
      for (const auto& record : ReadRecords(firebase))
        if (record.value("name", "") == "LevelEnded") return true;
      return false;
    };
    while (!raceLogged() && Clock::now() < giveUpAt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    game.Kill();
  }
  // Summed over the three queue files, so one cut line is allowed in total, not one for each
  // client.
  int cut = 0;
  for (const char* client : testing::kAnalyticsClients)
    for (auto& record : ReadRecords(QueueFile(data, client), &cut)) beforeKill.push_back(std::move(record));
  // The polling above also ends at its time limit, so this tells a slow run from lost records.
  ASSERT_TRUE(std::any_of(beforeKill.begin(), beforeKill.end(),
                          [](const nlohmann::json& record) { return record.value("name", "") == "LevelEnded"; }))
      << "no race ended within the bound";
  EXPECT_LE(cut, 1) << "only a line the kill cut short may be unreadable";
  RecordProperty("linesCutByTheKill", cut);

  testing_support::LoopbackHttpServer collector({.status = 200, .body = "{}"});
  const auto resources = folder.Path() / "resources";
  testing::CopyResourcesWithCollector(resources, collector.Url("/collect"));
  // Same data folder as the killed run, so its queue files are what this one starts from.
  GameProcess again(GameArguments(data, resources, 1));
  ASSERT_TRUE(again.started());
  ASSERT_EQ(again.Wait(std::chrono::seconds(20)), 0);

  const auto received = testing::ReceivedRecords(collector);
  for (const auto& record : beforeKill)
    EXPECT_TRUE(received.contains(record.at("id"))) << "lost after the kill: " << record;
  int startedAfter = 0;
  for (const auto& [id, arrived] : received)
    if (arrived.client == "firebase" && arrived.record.value("name", "") == "LevelStarted") ++startedAfter;
  // If the first run had queued 3 starts, at least 4 must arrive: the old ones alone would not
  // show that the second run uploaded its own.
  EXPECT_GT(startedAfter, std::count_if(beforeKill.begin(), beforeKill.end(), [](const nlohmann::json& record) {
              return record.value("name", "") == "LevelStarted";
            })) << "the second run's race arrives too";
  // A record may still be queued after the exit, but only if the collector has it too.
  for (const char* client : testing::kAnalyticsClients)
    for (const auto& left : ReadRecords(QueueFile(data, client)))
      EXPECT_TRUE(received.contains(left.at("id"))) << client << " kept a record the collector lacks: " << left;
}

}  // namespace
}  // namespace vorpelquist
