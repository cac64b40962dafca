/*
 * Checks when a coroutine waiting on an engine operation goes on: at once if the operation is
 * already complete, otherwise in the first frame run after its completion.
 */
#include <memory>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "engine/loop/async_operation.h"
#include "engine/loop/task.h"

namespace core {
namespace {

engine::Task<void> NoteFrameAfter(engine::AsyncOperationPtr operation, const engine::Time& time, int& frame) {
  co_await AsyncTools::GetAwaiter(std::move(operation));
  frame = time.frameCount();
}

using AsyncOperationAwaiterTest = testing_support::AsyncTest;

TEST_F(AsyncOperationAwaiterTest, DoneOperationGoesOnAtOnce) {
  const auto operation = std::make_shared<engine::AsyncOperation>();
  operation->Complete();
  // No frame is run in this test, so the task can be done only if the wait never suspended it.
  int frame = -1;
  engine::Task<void> task = NoteFrameAfter(operation, world.time(), frame);
  EXPECT_TRUE(task.IsDone());
}

TEST_F(AsyncOperationAwaiterTest, PendingOperationResumesInTheFirstFrameAfterItIsDone) {
  const auto operation = std::make_shared<engine::AsyncOperation>();
  int frame = -1;
  engine::Task<void> task = NoteFrameAfter(operation, world.time(), frame);
  Frame(3);
  EXPECT_FALSE(task.IsDone());

  operation->Complete();
  Frame();
  EXPECT_TRUE(task.IsDone());
  // Frames count from 0: Frame(3) ran 0 to 2, so the resuming frame is 3.
  EXPECT_EQ(frame, 3);
}

}  // namespace
}  // namespace core
