/*
 * Checks CompletionSource, whose result or exception is set once from outside and handed to the
 * tasks it gave out. Copies share one state, the first TrySet call wins, and waiting tasks resume
 * inside that call, on the setter's thread. If the last copy goes with nothing set, the waiting
 * tasks are abandoned, which is not the same as done.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "engine/loop/completion_source.h"
#include "engine/loop/task.h"

namespace engine {
namespace {

// Gives the tests a coroutine that is suspended on a source's task; the added number shows that it
// was resumed, as 4 with an extra of 10 gives 14. The inner task is taken by value, so it lives in
// the coroutine's frame during the wait.
Task<int> Plus(Task<int> inner, int extra) { co_return co_await std::move(inner) + extra; }

TEST(CompletionSource, FinishesEveryWaitingTaskWithTheFirstResult) {
  CompletionSource<int> source;
  Task<int> first = source.GetTask();
  Task<int> second = Plus(source.GetTask(), 10);
  EXPECT_FALSE(first.IsDone());
  EXPECT_FALSE(source.IsSet());

  EXPECT_TRUE(source.TrySetResult(4));
  EXPECT_FALSE(source.TrySetResult(5));
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  ASSERT_TRUE(first.IsDone());
  EXPECT_EQ(first.Result(), 4);
  EXPECT_EQ(second.Result(), 14);
  // Asked once it is set, a task is done at once.
  Task<int> after = source.GetTask();
  EXPECT_EQ(after.Result(), 4);
}

TEST(CompletionSource, PassesAFailureToItsTasks) {
  CompletionSource<int> source;
  Task<int> task = Plus(source.GetTask(), 1);
  EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(std::runtime_error("no fill"))));
  EXPECT_FALSE(source.TrySetResult(1));
  ASSERT_TRUE(task.IsDone());
  // The exception leaves the co_await inside Plus, so the addition is skipped, and Result() throws
  // it again.
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST(CompletionSource, CopiesShareTheResult) {
  CompletionSource<std::string> source;
  const CompletionSource<std::string> copy = source;
  Task<std::string> task = source.GetTask();
  // Setting works through a const copy because the result lives in the shared state, not in the
  // copy.
  EXPECT_TRUE(copy.TrySetResult("closed"));
  EXPECT_TRUE(source.IsSet());
  EXPECT_EQ(task.Result(), "closed");
}

TEST(CompletionSource, ACopyStillHeldKeepsItsTasksWaiting) {
  auto source = std::make_unique<CompletionSource<int>>();
  Task<int> waiting = Plus(source->GetTask(), 1);
  // Made before the reset, so that the state never loses its last source.
  const CompletionSource<int> copy = *source;
  source.reset();
  EXPECT_FALSE(waiting.IsAbandoned());
  EXPECT_TRUE(copy.TrySetResult(1));
  EXPECT_EQ(waiting.Result(), 2);
}

TEST(CompletionSource, DroppedUnsetItAbandonsItsWaiters) {
  Task<int> waiting;
  {
    CompletionSource<int> source;
    waiting = Plus(source.GetTask(), 1);
  }
  EXPECT_TRUE(waiting.IsAbandoned());
  EXPECT_FALSE(waiting.IsDone());
}

// The task that waited has finished and let go of the state; the source still holds it. Reading
// it then, or dropping the source, must not touch a newer source's state in its memory.
TEST(CompletionSource, OutlivesTheTasksThatWaitedForIt) {
  CompletionSource<int> first;
  { Task<int> waited = Plus(first.GetTask(), 1); }
  EXPECT_TRUE(first.TrySetResult(1));
  // The optional lets the test choose the moment at which the moved source is destroyed.
  std::optional<CompletionSource<int>> kept(std::move(first));
  CompletionSource<int> second;
  Task<int> waiting = Plus(second.GetTask(), 1);
  EXPECT_TRUE(kept->IsSet());
  kept.reset();
  EXPECT_FALSE(waiting.IsAbandoned());
  EXPECT_TRUE(second.TrySetResult(2));
  EXPECT_EQ(waiting.Result(), 3);
}

TEST(CompletionSource, ASetOnAnotherThreadResumesTheTaskThere) {
  CompletionSource<int> source;
  Task<int> task = Plus(source.GetTask(), 1);
  std::thread setter([source] { source.TrySetResult(41); });
  // After the join the task has run to its end, so it can be read here without further locking.
  setter.join();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 42);
}

}  // namespace
}  // namespace engine
