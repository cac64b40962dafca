/*
 * Checks who can hold a data folder's lock and when the folder becomes free again. The rival is a
 * real second process, forked by LockHolder, whose constructor throws if its child cannot take the
 * lock; one test uses that throw as its probe.
 */
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/lock_holder.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

TEST(DataFolderLock, OneProcessAtATimeAndAKilledHolderFreesTheFolder) {
  testing::TempFolder folder;
  testing::LockHolder other(folder.Path());
  EXPECT_FALSE(DataFolderLock::TryAcquire(folder.Path()).has_value());
  // Kill also waits for the child, so the process is gone before the next attempt.
  other.Kill();
  EXPECT_TRUE(DataFolderLock::TryAcquire(folder.Path()).has_value());
}

TEST(DataFolderLock, ReleasedWhenTheLockGoesAndMovesWithItsOwner) {
  testing::TempFolder folder;
  {
    auto lock = DataFolderLock::TryAcquire(folder.Path());
    ASSERT_TRUE(lock.has_value());
    DataFolderLock moved = std::move(*lock);
    lock.reset();  // the moved-from lock holds nothing to release
    EXPECT_THROW(testing::LockHolder{folder.Path()}, std::runtime_error);  // still held
  }
  EXPECT_NO_THROW(testing::LockHolder{folder.Path()});
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileIsAnErrorNamingIt) {
  testing::TempFolder folder;
  try {
    // A folder that does not exist throws, whereas a lock held elsewhere gives an empty result.
    DataFolderLock::TryAcquire(folder / "missing");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("missing/vorpelquist.lock"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine
