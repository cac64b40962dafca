/*
 * Checks how the resources folder is chosen from the executable's path, with the source tree's
 * folder as the fallback. Temporary folders stand for an install and a build tree. The last test
 * asks for the path of the running program itself.
 */
#include "app/resource_location.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace vorpelquist {
namespace {

TEST(ResourceLocationTest, AnInstalledGameReadsTheResourcesBesideItsExecutableWhereverItIs) {
  engine::testing::TempFolder prefix;
  std::filesystem::create_directories(prefix / "share/vorpelquist/resources");
  // The executable is never created: only its path counts, and share/ is looked for beside its
  // bin/ folder.
  const auto executable = prefix / "bin/vorpelquist";
  EXPECT_EQ(ResourcesFolder(executable, "/src/resources"), prefix / "share/vorpelquist/resources");
}

TEST(ResourceLocationTest, ABuildTreeWithNoInstalledFolderReadsTheSourceTrees) {
  engine::testing::TempFolder build;
  EXPECT_EQ(ResourcesFolder(build / "app/vorpelquist", "/src/resources"), "/src/resources");
  EXPECT_EQ(ResourcesFolder({}, "/src/resources"), "/src/resources");  // the system could not tell
  // A file where the folder would be is no install.
  build.Write("share/vorpelquist/resources", "not a folder");
  EXPECT_EQ(ResourcesFolder(build / "bin/vorpelquist", "/src/resources"), "/src/resources");
}

// The name expected is that of the test binary, which is the program running here.
TEST(ResourceLocationTest, ThisExecutableIsTheRunningProgram) {
  const auto executable = ThisExecutable();
  EXPECT_TRUE(executable.is_absolute());
  EXPECT_EQ(executable.filename(), "test_app_desktop");
}

}  // namespace
}  // namespace vorpelquist
