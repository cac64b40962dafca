#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/platform/lock_holder.h"
#include "tests/engine/platform/temp_folder.h"

namespace vorpelquist {
namespace {

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the built executable as a user would, in a shell, and waits for it.
Outcome RunGame(const std::string& arguments) {
  Outcome outcome;
  FILE* pipe = ::popen((std::string("'") + VQ_EXECUTABLE + "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> chunk;
  while (const size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) outcome.output.append(chunk.data(), read);
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A copy of the game running with the data folder: another process holding its lock.
TEST(SingleCopy, ASecondStartIsRefusedWhileAnotherCopyRunsButHelpAndTheLevelCheckStillWork) {
  engine::testing::TempFolder folder;
  const std::string dataDir = " --data-dir '" + folder.Path().string() + "'";
  engine::testing::LockHolder running(folder.Path());

  const Outcome refused = RunGame("--headless --frames 60" + dataDir);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, "vorpelquist: the game is already running with the data folder \"" + folder.Path().string() +
                                "\"; close that copy, or give this one another folder with --data-dir\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "vorpelquist.log"));
  EXPECT_EQ(RunGame("--help" + dataDir).status, 0);
  EXPECT_EQ(RunGame("--validate-levels" + dataDir).status, 0);

  running.Kill();  // as a crash would end it
  const Outcome after = RunGame("--headless --frames 60" + dataDir);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_TRUE(std::filesystem::exists(folder / "vorpelquist.log"));
}

}  // namespace
}  // namespace vorpelquist
