/*
 * Checks what AsyncTools tells the main thread, a pool thread and a bare thread about themselves,
 * when waits for no time, for seconds or for a set of tasks go on, and what is left when a task
 * fails or the world goes away. Small coroutines do the waiting and write what they saw through
 * references, so the variables behind those references must outlive the wait. Frames run when a
 * test asks for one, which makes the resuming frame exact.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "async_fixture.h"
#include "core/async/managed_thread_id.h"
#include "core/async/next_frame_helper.h"
#include "engine/loop/async_operation.h"
#include "engine/loop/task.h"

namespace core {
namespace {

// Where and when a task went on after its wait.
struct Resumed {
  bool done = false;
  int frame = -1;
  double realSeconds = 0;  // the loop's clock time of that frame
  int thread = 0;
};

// The record is written as a whole after the wait, so done staying false means that the coroutine
// has not resumed.
engine::Task<void> NoteResume(Awaitable awaiter, const engine::Time& time, Resumed& resumed) {
  co_await awaiter;
  resumed = {true, time.frameCount(), time.realtimeSinceStartup(), ManagedThreadId()};
}

engine::Task<void> AfterNextFrame() { co_await AsyncTools::GetAwaiter(0); }

engine::Task<void> AfterOperation(engine::AsyncOperationPtr operation) {
  co_await AsyncTools::GetAwaiter(std::move(operation));
}

engine::Task<void> AfterAll(std::vector<engine::Task<void>> tasks, bool& done) {
  co_await AsyncTools::GetAwaiter(std::move(tasks));
  done = true;
}

// The throw comes after the suspension, so it cannot reach the caller that started the task.
engine::Task<void> FailAfterNextFrame() {
  co_await AsyncTools::GetAwaiter(0.0f);
  throw std::runtime_error("engine stalled");
}

using AsyncToolsTest = testing_support::AsyncTest;

TEST_F(AsyncToolsTest, KnowsTheMainThreadAndItsContext) {
  EXPECT_EQ(AsyncTools::MainThreadId(), ManagedThreadId());
  EXPECT_EQ(AsyncTools::MainThreadContext(), &world.loop().mainThreadQueue());
  EXPECT_TRUE(AsyncTools::IsMainThread());
  EXPECT_FALSE(OnPool([] { return AsyncTools::IsMainThread(); }));
  EXPECT_FALSE(OnBareThread([] { return AsyncTools::IsMainThread(); }));

  // Two jobs reporting one id show that the pool reuses its thread; a bare thread has an id of its
  // own.
  const int poolThread = OnPool([] { return ManagedThreadId(); });
  EXPECT_EQ(OnPool([] { return ManagedThreadId(); }), poolThread);
  EXPECT_NE(poolThread, AsyncTools::MainThreadId());
  EXPECT_NE(OnBareThread([] { return ManagedThreadId(); }), poolThread);
}

TEST_F(AsyncToolsTest, WhereAmINamesTheMainFrameOrTheBackgroundThread) {
  Frame(3);
  AsyncTools::WhereAmI("Lap");
  const int poolThread = OnPool([] {
    AsyncTools::WhereAmI("Pit stop");
    return ManagedThreadId();
  });
  // Between frames the count already stands at the next frame: after frames 0, 1 and 2 it reads 3.
  EXPECT_EQ(log->Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Lap: main thread, frame: 3",
                                      fmt::format("Pit stop: background thread, id: {0}", poolThread)}));
}

TEST_F(AsyncToolsTest, NoWaitOnTheMainThreadGoesOnInTheNextFrameNeverTheSameOne) {
  // Makers instead of ready awaiters, so that each wait is asked for inside the frame under test.
  // Zero as float, zero as int and a negative time must behave alike.
  const std::function<Awaitable()> makers[] = {
      [] { return AsyncTools::GetAwaiter(0.0f); },
      [] { return AsyncTools::GetAwaiter(0); },
      [] { return AsyncTools::GetAwaiter(-1.5f); },
  };
  for (const auto& make : makers) {
    Resumed resumed;
    engine::Task<void> task;
    int askedIn = -1;
    FrameDoing([&] {
      askedIn = FrameCount();
      task = NoteResume(make(), world.time(), resumed);
    });
    // FrameDoing has finished the asking frame by now, so a resumption within that same frame
    // would show here.
    EXPECT_FALSE(resumed.done);

    Frame();
    EXPECT_TRUE(resumed.done);
    EXPECT_EQ(resumed.frame, askedIn + 1);
  }
}

TEST_F(AsyncToolsTest, NoWaitOnAThreadWithoutAContextGoesOnAtOnce) {
  EXPECT_TRUE(OnBareThread([] { return AsyncTools::GetAwaiter(0.0f)->IsCompleted(); }));
  EXPECT_TRUE(OnPool([] { return AsyncTools::GetAwaiter(-1)->IsCompleted(); }));
}

TEST_F(AsyncToolsTest, SecondsAreRealTimeResumingInTheFirstFrameAfterThemWhateverTheTimeScale) {
  struct Case {
    const char* name;
    std::function<Awaitable()> make;
    double seconds;
  };
  const Case cases[] = {
      {"half a second", [] { return AsyncTools::GetAwaiter(0.5f); }, 0.5},
      {"one whole second", [] { return AsyncTools::GetAwaiter(1); }, 1.0},
  };
  // Game time stands still at scale 0, so a wait counted in game time would never end and the loop
  // below would run out.
  world.time().SetTimeScale(0);
  Frame(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double due = clock.Now() + c.seconds;
    Resumed resumed;
    engine::Task<void> task = NoteResume(c.make(), world.time(), resumed);
    double previousFrame = clock.Now();
    // At 1/60 s a frame the two waits take about 30 and 60 frames; 100 stops a wait that never
    // ends.
    for (int frames = 0; !resumed.done && frames < 100; ++frames) {
      previousFrame = world.time().realtimeSinceStartup();
      Frame();
    }
    ASSERT_TRUE(resumed.done);
    // The two time checks together pin the first possible frame: the one before it was earlier
    // than the due time, and the resuming one is not.
    EXPECT_LT(previousFrame, due);
    EXPECT_GE(resumed.realSeconds, due);
    EXPECT_EQ(resumed.thread, AsyncTools::MainThreadId());
  }
}

TEST_F(AsyncToolsTest, TasksAwaiterFinishesWhenEveryTaskHas) {
  const auto operation = std::make_shared<engine::AsyncOperation>();
  std::vector<engine::Task<void>> tasks;
  tasks.push_back(AfterOperation(operation));
  tasks.push_back(AfterNextFrame());
  bool done = false;
  // One task needs a frame and the other needs the operation. After two frames the first has
  // finished, so the wait is held up by the operation alone.
  engine::Task<void> all = AfterAll(std::move(tasks), done);
  Frame(2);
  EXPECT_FALSE(done);

  operation->Complete();
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(AsyncToolsTest, FailureAfterAWaitIsLoggedOnTheMainThreadAndFramesGoOn) {
  FailAfterNextFrame();  // dropped at once: nobody observes the failure but the log
  Frame();
  EXPECT_EQ(log->Texts(engine::LogLevel::Exception), std::vector<std::string>{"engine stalled"});
  Frame();
  // The second frame counted as usual, so the exception did not stop the loop.
  EXPECT_EQ(FrameCount(), 2);
}

TEST_F(AsyncToolsTest, InitialisingAgainReplacesTheEarlierHelper) {
  AsyncTools::Initialize(world, pool);
  // The fixture had already set up a helper. A second one left beside it would be a second
  // component serving the queue.
  EXPECT_EQ(world.FindObjectsOfType<NextFrameHelper>().size(), 1u);

  int runs = 0;
  NextFrameHelper::Enqueue([&runs] { ++runs; });
  Frame(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(AsyncToolsTest, ForgetsAWorldThatGoesAway) {
  bool ran = false;
  {
    engine::World other(clock);
    other.scenes().CreateScene("Other");
    AsyncTools::Initialize(other, pool);
    // No frame of this world is run, so the job is still queued when the block ends and the world
    // is destroyed.
    NextFrameHelper::Enqueue([&ran] { ran = true; });
  }
  EXPECT_EQ(AsyncTools::MainThreadContext(), nullptr);
  EXPECT_EQ(AsyncTools::MainThreadId(), 0);
  // Without a world there is no loop to go on in, so asking for such a wait throws at once instead
  // of never resuming.
  EXPECT_THROW(AsyncTools::ToMainThread(), std::logic_error);
  EXPECT_THROW(AsyncTools::GetAwaiter(0.5f), std::logic_error);

  world.loop().mainThreadQueue().BindToCurrentThread();  // the other loop had taken the thread
  AsyncTools::Initialize(world, pool);
  Frame(2);
  EXPECT_FALSE(ran);  // the gone world's jobs went with it
}

}  // namespace
}  // namespace core
