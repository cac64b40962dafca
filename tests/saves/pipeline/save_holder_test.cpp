/*
 * Tests `SaveHolder` as a one-place hand-over between the code that sets a save and the code that
 * awaits it. Either side may come first: a retrieval can wait for a later `SetSave`, or take at
 * once what is already there. Misuse and the holder's end both surface as `std::logic_error`.
 */
#include "saves/pipeline/save_holder.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace saves {
namespace {

TEST(SaveHolder, EachSetSaveIsTakenByOneRetrieval) {
  SaveHolder holder;
  auto first = holder.RetreiveAsync();
  EXPECT_FALSE(first.IsDone());
  const auto save = std::make_shared<InitialSaveData>();
  holder.SetSave(save);
  ASSERT_TRUE(first.IsDone());
  EXPECT_EQ(first.Result(), save);
  // The first retrieval used up the save, so this one waits for another.
  EXPECT_FALSE(holder.RetreiveAsync().IsDone());
}

// Left waiting, the retrieval and whatever awaits it would never end nor be freed.
TEST(SaveHolder, ARetrievalStillWaitingWhenTheHolderGoesFails) {
  auto holder = std::make_unique<SaveHolder>();
  auto waiting = holder->RetreiveAsync();
  holder.reset();
  ASSERT_TRUE(waiting.IsDone());
  try {
    waiting.Result();
    ADD_FAILURE() << "no failure";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "The save holder is gone");
  }
}

// The first failure is swallowed and a new retrieval starts while the holder is still being
// destroyed. That one must fail as well, leaving through the second `co_await`, so the final
// `co_return` is not reached.
engine::Task<int> RetrieveTwice(SaveHolder& holder) {
  try {
    co_await holder.RetreiveAsync();
  } catch (const std::logic_error&) {
  }
  co_await holder.RetreiveAsync();
  co_return 2;
}

TEST(SaveHolder, ARetrievalTriedAgainAsTheHolderGoesFailsToo) {
  auto holder = std::make_unique<SaveHolder>();
  auto waiting = RetrieveTwice(*holder);
  holder.reset();
  ASSERT_TRUE(waiting.IsDone());
  EXPECT_THROW(waiting.Result(), std::logic_error);
}

TEST(SaveHolder, ASecondSetSaveBeforeARetrievalFails) {
  SaveHolder holder;
  holder.SetSave(std::make_shared<InitialSaveData>());
  EXPECT_THROW(holder.SetSave(std::make_shared<InitialSaveData>()), std::logic_error);
}

TEST(SaveHolder, ARestoredSnapshotIsSetOnce) {
  SaveHolder holder;
  EXPECT_THROW(
      {
        try {
          holder.RestoreSnapshot();
        } catch (const std::logic_error& error) {
          EXPECT_STREQ(error.what(), "Trying to restore null snapshot!");
          throw;
        }
      },
      std::logic_error);
  const auto save = std::make_shared<InitialSaveData>();
  holder.MakeSnapshot(save);
  holder.RestoreSnapshot();
  EXPECT_EQ(holder.RetreiveAsync().Result(), save);
  // The retrieval above emptied the holder, so this failure comes from the spent snapshot and not
  // from a save already set.
  EXPECT_THROW(holder.RestoreSnapshot(), std::logic_error);
}

}  // namespace
}  // namespace saves
