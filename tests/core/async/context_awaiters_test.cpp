/*
 * Checks the awaiters that move a coroutine to the pool, to the main thread or to a given queue.
 * An awaiter asked where the continuation may already run reports itself complete; otherwise the
 * continuation is posted and waits for its target to take it up. The coroutines note threads and
 * frames in variables of the test, which lets the pool or a queue run and then reads them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "core/async/managed_thread_id.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/task.h"

namespace core {
namespace {

// Task coroutines take what they use as parameters: a lambda's captures would be gone by the
// time it resumes.
struct Hop {
  // The starting values 0 and -1 mean that the step has not been reached.
  int poolThread = 0;
  int backOnThread = 0;
  int backInFrame = -1;
};

engine::Task<void> ToPoolAndBack(Hop& hop, const engine::Time& time) {
  co_await AsyncTools::ToThreadPool();
  hop.poolThread = ManagedThreadId();
  co_await AsyncTools::ToMainThread();
  hop.backOnThread = ManagedThreadId();
  hop.backInFrame = time.frameCount();
}

engine::Task<void> ResumeOnContext(engine::MainThreadQueue* context, bool& resumed) {
  co_await AsyncTools::GetAwaiter(context);
  resumed = true;
}

using ContextAwaitersTest = testing_support::AsyncTest;

TEST_F(ContextAwaitersTest, CompleteWhereTheContinuationMayGoOnAtOnce) {
  engine::MainThreadQueue elsewhere;  // bound to no thread
  struct Case {
    const char* name;
    std::function<Awaitable()> make;
    bool onMain, onPool;
  };
  const Case cases[] = {
      {"main thread", [] { return AsyncTools::ToMainThread(); }, true, false},
      {"thread pool", [] { return AsyncTools::ToThreadPool(); }, false, true},
      {"no context", [] { return AsyncTools::GetAwaiter(static_cast<engine::MainThreadQueue*>(nullptr)); }, true, true},
      {"another context", [&elsewhere] { return AsyncTools::GetAwaiter(&elsewhere); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->IsCompleted(), c.onMain);
    // The awaiter is made and asked on the pool thread, so the answer depends on where the
    // question is put: ToMainThread is now incomplete and ToThreadPool complete.
    EXPECT_EQ(OnPool([&c] { return c.make()->IsCompleted(); }), c.onPool);
  }
}

TEST_F(ContextAwaitersTest, ToThreadPoolLeavesTheMainThreadAndToMainThreadReturnsAtTheNextDrain) {
  Frame(2);
  Hop hop;
  engine::Task<void> task = ToPoolAndBack(hop, world.time());
  OnPool([] {});  // the pool's one thread has run the task's pool part, which posted the rest
  EXPECT_NE(hop.poolThread, 0);
  EXPECT_NE(hop.poolThread, AsyncTools::MainThreadId());
  // The second half is waiting in the main thread's queue, which is not drained until a frame
  // runs.
  EXPECT_FALSE(task.IsDone());

  Frame();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(hop.backOnThread, AsyncTools::MainThreadId());
  // Frames 0 and 1 ran before the hop and none ran during it, so the drain happens in frame 2.
  EXPECT_EQ(hop.backInFrame, 2);
}

TEST_F(ContextAwaitersTest, AwaitingAnotherContextGoesOnAtItsDrain) {
  engine::MainThreadQueue elsewhere;
  bool resumed = false;
  engine::Task<void> task = ResumeOnContext(&elsewhere, resumed);
  // A frame drains the world's own queue and leaves this one alone, so it has to be drained by
  // hand.
  Frame();
  EXPECT_FALSE(resumed);

  elsewhere.Drain();
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(task.IsDone());
}

}  // namespace
}  // namespace core
