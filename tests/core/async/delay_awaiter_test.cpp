#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "core/async/delay_awaiter.h"
#include "core/async/managed_thread_id.h"

namespace core {
namespace {

using DelayAwaiterTest = testing_support::AsyncTest;

TEST_F(DelayAwaiterTest, CompleteAtOnceOnlyWithoutAPositiveWait) {
  struct Case {
    float seconds;
    bool completed;
  };
  for (const Case c : {Case{0, true}, Case{-1, true}, Case{0.001f, false}, Case{2, false}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DelayAwaiter(clock, c.seconds).IsCompleted(), c.completed);
  }
}

TEST_F(DelayAwaiterTest, WaitsWholeMillisecondsTruncated) {
  struct Case {
    float seconds;
    int milliseconds;
  };
  const Case cases[] = {{0.0015f, 1}, {0.0019f, 1}, {0.25f, 250}, {1.0009f, 1000}, {0.0009f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Made without a context, the continuation runs inside Advance, when the timer fires.
    auto awaiter = OnBareThread([&] { return std::make_shared<DelayAwaiter>(clock, c.seconds); });
    // Shared with the timer, which may outlive a failed case.
    const auto fired = std::make_shared<bool>(false);
    awaiter->OnCompleted([fired] { *fired = true; });
    const double wait = c.milliseconds / 1000.0;
    if (c.milliseconds > 0) {
      clock.Advance(wait - 0.0001);
      EXPECT_FALSE(*fired);
    }
    clock.Advance(c.milliseconds > 0 ? 0.0001 : 0.0);
    EXPECT_TRUE(*fired);
  }
}

TEST_F(DelayAwaiterTest, ContinuationGoesToTheContextOfTheThreadThatMadeTheAwaiter) {
  const auto onMain = std::make_shared<DelayAwaiter>(clock, 0.5f);
  const auto offContext = OnBareThread([this] { return std::make_shared<DelayAwaiter>(clock, 0.5f); });
  int mainRanOn = 0, offContextRanOn = 0;
  onMain->OnCompleted([&] { mainRanOn = ManagedThreadId(); });
  offContext->OnCompleted([&] { offContextRanOn = ManagedThreadId(); });

  // Another thread moves the clock on, so it is the thread firing the timers.
  const int timerThread = OnBareThread([this] {
    clock.Advance(0.5);
    return ManagedThreadId();
  });
  EXPECT_EQ(offContextRanOn, timerThread);
  EXPECT_EQ(mainRanOn, 0);  // posted to the main thread's queue, drained in the next frame

  Frame();
  EXPECT_EQ(mainRanOn, ManagedThreadId());
}

}  // namespace
}  // namespace core
